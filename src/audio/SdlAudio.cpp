/*
 * Plays clips on fifty SDL_mixer channels and keeps one Voice for each, so a channel number is
 * also an index into voices_. The play functions look a clip up, halt a channel and hand a
 * filled-in Voice to start(). From then on sync(), called once a frame, retires what has ended,
 * copies fresh values from the live sources, moves the cross-fades on and sends volume and
 * position to the mixer through apply(); followLead() then does the like for the layer and the
 * sting. Until open() succeeds clips and settings are kept, but nothing plays.
 */
#include "audio/SdlAudio.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "audio/MixLimiter.h"

namespace audio {

namespace {
constexpr float kMasterGain = 0.7f;  // headroom for several shots at once
// On top of kMasterGain, so a music voice with all else at 1 gets 0.42: apply() sends 54 of the
// mixer's 128, against 90 for an effect.
constexpr float kMusicGain = 0.6f;
constexpr int kChunkFrames = 1024;
// Channel groups, and where each bus's channels begin.
constexpr int kMusicFirst = 0;
// With the header's counts the layer is channel 2, the sting 3, the interface 4 to 9 and the
// effects 10 to 49. Each start is derived from the one before, so the groups made in open() touch
// without overlapping.
constexpr int kLayerChannel = kMusicFirst + SdlAudio::kMusicChannels;
constexpr int kStingChannel = kLayerChannel + 1;
constexpr int kInterfaceFirst = kLayerChannel + SdlAudio::kOverMusicChannels;
constexpr int kEffectsFirst = kInterfaceFirst + SdlAudio::kInterfaceChannels;
constexpr int kChannels = kEffectsFirst + SdlAudio::kEffectChannels;
// Closer than this a sound is the player's own and heard in the middle.
constexpr float kNearby = 2.5f;
// Placed sounds soften with distance up to this far, and no further: a shot across the
// level is still heard.
constexpr float kHearingRange = 400;
constexpr float kFarthestSoftening = 150;  // of the mixer's 255
constexpr float kCrossFadeSeconds = 1.2f;
constexpr float kLayerEase = 0.7f;               // of the way to the layer's new level, per second
// At kDuckSpeed the way down from 1 takes 0.6 / 2.5 = 0.24 seconds.
constexpr float kDuckedMusic = 0.4f;             // what is left of the music under a sting
constexpr float kDuckSpeed = 2.5f;               // per second, down and up
// One past the last SoundBus value, so freeChannel() cannot pick the layer's or the sting's
// channel for another sound.
constexpr int kOverMusicGroup = kSoundBusCount;  // out of the buses' reach
using engine::kRadToDeg;

int groupOf(SoundBus bus) {
    return static_cast<int>(bus);
}

// A place's air is heard through the music source but is part of the world's sound: it
// follows the effects' volume, so a level with the music turned down still has its air.
SoundBus volumeBusOf(SoundBus bus, const std::string& clip) {
    return bus == SoundBus::Music && clip.starts_with("ambience_") ? SoundBus::Effects : bus;
}

// SDL calls this on its audio thread, so the limiter's state belongs to that thread while the
// device is open. The bytes hold 16-bit samples of both sides: 1024 frames arrive as 4096 bytes
// and go on as 2048 values.
void limitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<MixLimiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream),
                                               static_cast<size_t>(bytes) / sizeof(int16_t));
}
}  // namespace

SdlAudio::Prepared SdlAudio::prepare(std::map<std::string, ClipSynth::Samples> clips) {
    Prepared prepared;
    for (auto& [name, samples] : clips) {
        std::vector<int16_t> frames(samples.size() * 2);
        for (size_t i = 0; i < samples.size(); ++i) {
            // Rounded half away from zero, as lround() would, without its cost a sample;
            // exact in double. Made with the mix's headroom: the limiter brings it back.
            const double scaled = static_cast<double>(std::clamp(samples[i], -1.0f, 1.0f) * 32767 *
                                                      MixLimiter::kHeadroom);
            // The cast cuts towards zero, so a half is added outwards first: 2.6 becomes 3.1 and
            // then 3, -2.6 becomes -3.1 and then -3.
            const auto value = static_cast<int16_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
            frames[2 * i] = frames[2 * i + 1] = value;
        }
        samples = {};  // the made clip goes as soon as it is turned
        prepared.emplace(name, std::move(frames));
    }
    return prepared;
}

// voices_ gets its full size here and is not resized later, so references to a Voice stay good
// while other channels start.
SdlAudio::SdlAudio(Prepared clips)
    : voices_(kChannels), limiter_(std::make_unique<MixLimiter>(ClipSynth::kSampleRate)) {
    add(std::move(clips));
    // clipFor() falls back on this name without checking that it is there, so one silent frame is
    // put in when the clips bring none.
    if (!clips_.count("click")) clips_.emplace("click", Clip{std::vector<int16_t>(2, 0), nullptr});
}

// The first clip under a name stays, and with it the frames of a chunk that may be playing.
// Mix_QuickLoad_RAW() does not copy: the chunk points into the vector, which must not be resized
// or freed while the chunk is in use. Before open() the chunk stays null and is made there.
void SdlAudio::add(Prepared clips) {
    for (auto& [name, frames] : clips) {
        auto [at, added] = clips_.emplace(name, Clip{std::move(frames), nullptr});
        if (added && open_)
            at->second.chunk =
                Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(at->second.frames.data()),
                                  static_cast<Uint32>(at->second.frames.size() * sizeof(int16_t)));
    }
}

void SdlAudio::addLater(std::future<Prepared> later) {
    later_.push_back(std::move(later));
}

// get() empties a future, so one already taken fails valid() and is passed over; the spent entries
// stay in later_.
void SdlAudio::takeReady() {
    for (auto& later : later_)
        if (later.valid() && later.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            add(later.get());
}

bool SdlAudio::making() const {
    return std::any_of(later_.begin(), later_.end(),
                       [](const auto& later) { return later.valid(); });
}

// May block, as get() waits for the part to be made. Parts are taken in the order they were added,
// only until one brings the clip; a level clip that none of them has costs waiting for them all.
// Other names are answered at once from clips_.
bool SdlAudio::has(const std::string& clip) {
    if (ClipSynth::isLevels(clip))
        for (auto& later : later_)
            if (!clips_.count(clip) && later.valid()) add(later.get());
    return clips_.count(clip) > 0;
}

// The order matters: the post-mix hook goes first because the audio thread reaches limiter_
// through it, and channels are halted before their chunks are freed. Freeing a chunk leaves the
// samples alone, as they belong to the clip's vector. A failed open() has already undone its own
// part.
SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound (") + SDL_GetError() + ")";
        return false;
    }
    // The mixer's own format, whatever the device's: SDL converts on the way out.
    if (Mix_OpenAudioDevice(ClipSynth::kSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) !=
        0) {
        error = std::string("no sound device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    // Every sum of sounds passes the limiter on its way to the device.
    Mix_SetPostMix(limitMix, limiter_.get());
    // The mixer starts with 8 channels, so the rest must be made before they can be put in groups.
    Mix_AllocateChannels(kChannels);
    Mix_GroupChannels(kMusicFirst, kLayerChannel - 1, groupOf(SoundBus::Music));
    Mix_GroupChannels(kLayerChannel, kInterfaceFirst - 1, kOverMusicGroup);
    Mix_GroupChannels(kInterfaceFirst, kEffectsFirst - 1, groupOf(SoundBus::Interface));
    Mix_GroupChannels(kEffectsFirst, kChannels - 1, groupOf(SoundBus::Effects));
    for (auto& [name, clip] : clips_)
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.frames.data()),
                                       static_cast<Uint32>(clip.frames.size() * sizeof(int16_t)));
    // Without this the first sync() would count all the time since SDL started as one frame.
    lastSync_ = SDL_GetTicks64();
    return true;
}

// Tries the exact name, then the one ClipSynth::resolve() gives, then the click, so the result is
// never null. It points at the map's own key, which stays put as clips are added. The play
// functions call this before testing open_, so unknown names are gathered without a device too.
const std::string* SdlAudio::clipFor(const std::string& name) {
    if (!has(name)) has(ClipSynth::resolve(name));  // waits only for a place's air
    auto it = clips_.find(name);
    if (it == clips_.end()) it = clips_.find(ClipSynth::resolve(name));
    if (it != clips_.end()) return &it->first;
    if (unknown_.insert(name).second && log_)
        log_->info("No sound made for the clip \"" + name + "\"; it plays as a click");
    return &clips_.find("click")->first;
}

SoundBus SdlAudio::busOf(const std::string& clip) const {
    if (ClipSynth::isMusic(clip)) return SoundBus::Music;
    return ClipSynth::isInterface(clip) ? SoundBus::Interface : SoundBus::Effects;
}

// A sound is not refused for want of room: when the group is full, its longest-playing channel is
// cut off. Halting also drops the effects Mix_SetPosition() registered, so no old placing carries
// over.
int SdlAudio::freeChannel(SoundBus bus) {
    int channel = Mix_GroupAvailable(groupOf(bus));
    if (channel < 0) channel = Mix_GroupOldest(groupOf(bus));  // the oldest gives way
    if (channel < 0)
        channel = bus == SoundBus::Music       ? kMusicFirst
                  : bus == SoundBus::Interface ? kInterfaceFirst
                                               : kEffectsFirst;
    Mix_HaltChannel(channel);
    return channel;
}

// The voice is stored before apply(), which reads it from voices_, and apply() comes before the
// clip plays, so the first samples already have their volume and place. The clip must be a key of
// clips_, as at() throws on others. For the mixer 0 loops means once and -1 for ever.
void SdlAudio::start(int channel, const std::string& clip, int loops, Voice voice) {
    Mix_Chunk* chunk = clips_.at(clip).chunk;
    voice.active = true;
    voice.clip = clip;
    voices_[static_cast<size_t>(channel)] = std::move(voice);
    apply(channel);
    // The voice stays marked active; the next sync() finds its channel silent and clears it.
    if (!chunk) return;
    Mix_PlayChannel(channel, chunk, loops);
    // While the app is suspended a voice that starts (the music's cross-fade) waits with the rest.
    if (suspended_) Mix_Pause(channel);
}

void SdlAudio::play(const SourceSound& source, const std::string& clip, bool oneShot) {
    if (clip.empty()) return;
    const std::string& name = *clipFor(clip);
    if (!open_) return;
    // The clip named only decides that this is music: playMusic() plays musicPiece_ instead.
    // One-shots of music clips go on below, and without Voice::music they neither cross-fade nor
    // lead.
    if (busOf(name) == SoundBus::Music && !oneShot) {
        playMusic(source);
        return;
    }
    // Playing a source again starts its clip over; one-shots pile up beside it.
    if (!oneShot)
        for (int ch = 0; ch < kChannels; ++ch) {
            Voice& v = voices_[static_cast<size_t>(ch)];
            if (v.active && v.source == source.key && !v.oneShot) {
                Mix_HaltChannel(ch);
                v.active = false;
            }
        }
    Voice voice;
    voice.source = source.key;
    voice.loop = source.loop;
    voice.oneShot = oneShot;
    voice.bus = busOf(name);
    voice.gain = source.gain;
    voice.where = source.where;
    voice.placed = voice.bus == SoundBus::Effects;
    start(freeChannel(voice.bus), name, source.loop && !oneShot ? -1 : 0, std::move(voice));
}

// Clears this source from both channels first, since during a cross-fade it has a voice on each.
void SdlAudio::playMusic(const SourceSound& source) {
    for (int ch = kMusicFirst; ch < kLayerChannel; ++ch) {
        Voice& v = voices_[static_cast<size_t>(ch)];
        if (v.active && v.source == source.key) {
            Mix_HaltChannel(ch);
            v.active = false;
        }
    }
    Voice voice;
    voice.source = source.key;
    voice.loop = source.loop;
    voice.music = true;
    voice.ducked = true;
    voice.bus = SoundBus::Music;
    voice.gain = source.gain;
    start(freeChannel(SoundBus::Music), musicPiece_, source.loop ? -1 : 0, std::move(voice));
}

// A piece without a clip changes nothing. The old voice fades from where it is, while a copy of
// it, with the same source and gain, starts from 0; sync() moves both by the same step.
void SdlAudio::setMusicPiece(const std::string& piece) {
    if (piece == musicPiece_ || !has(piece)) return;
    musicPiece_ = piece;
    if (!open_) return;
    for (int ch = kMusicFirst; ch < kLayerChannel; ++ch) {
        Voice& v = voices_[static_cast<size_t>(ch)];
        if (!v.active || v.fadingOut || v.clip == piece) continue;
        v.fadingOut = true;
        if (!v.source) continue;
        // The new piece comes in on the other channel as the old one goes.
        Voice next = v;
        next.fadingOut = false;
        next.fade = 0;
        // Holds for exactly two music channels. What the other one still plays, such as a piece
        // left from an earlier change, is cut.
        int other = ch == kMusicFirst ? kMusicFirst + 1 : kMusicFirst;
        Mix_HaltChannel(other);
        start(other, piece, v.loop ? -1 : 0, std::move(next));
        if (v.paused) Mix_Pause(other);
        break;
    }
}

// The level is taken even when the clip is not. A new clip only halts the old loop here;
// followLead() starts the new one at the next sync().
void SdlAudio::setMusicLayer(const std::string& clip, float level) {
    layerTarget_ = std::clamp(level, 0.0f, 1.0f);
    if (clip == layerClip_ || (!clip.empty() && !has(clip))) return;
    layerClip_ = clip;
    if (open_ && voices_[kLayerChannel].active) {
        Mix_HaltChannel(kLayerChannel);
        voices_[kLayerChannel].active = false;
    }
}

const SdlAudio::Voice* SdlAudio::leadMusic() const {
    for (int ch = kMusicFirst; ch < kLayerChannel; ++ch) {
        const Voice& v = voices_[static_cast<size_t>(ch)];
        if (v.active && v.music && !v.fadingOut) return &v;
    }
    return nullptr;
}

// Bus volume is not looked at: with the slider at 0 this can still be true.
bool SdlAudio::musicHeard() const {
    const Voice* lead = open_ ? leadMusic() : nullptr;
    return lead && !lead->paused && lead->gain > 0;
}

// ducked stays false, so the sting does not dip under itself. A sting still playing is cut by the
// new one.
void SdlAudio::playSting(const std::string& clip) {
    if (!open_ || !musicHeard() || !has(clip)) return;
    Voice voice;
    voice.oneShot = true;
    voice.bus = SoundBus::Music;
    voice.gain = leadMusic()->gain;
    Mix_HaltChannel(kStingChannel);
    start(kStingChannel, clip, 0, std::move(voice));
}

void SdlAudio::followLead(float seconds) {
    // The layer and the sting are the music source's as much as the piece is: they go with
    // it, are paused with it and are as loud as it.
    const Voice* lead = leadMusic();
    Voice& layer = voices_[kLayerChannel];
    Voice& sting = voices_[kStingChannel];
    bool stingOn = sting.active && Mix_Playing(kStingChannel);
    // Moves whether or not music leads. The piece has had its apply() by now, so it gets the new
    // value a frame later than the layer.
    duck_ = std::clamp(duck_ + (stingOn ? -1.0f : 1.0f) * kDuckSpeed * seconds, kDuckedMusic, 1.0f);
    // A 0.02 second frame closes 1.4% of the gap; min() keeps one longer than 1.43 seconds from
    // stepping past the target.
    layerLevel_ += (layerTarget_ - layerLevel_) * std::min(1.0f, kLayerEase * seconds);
    if (!lead) {
        for (int ch : {kLayerChannel, kStingChannel})
            if (voices_[static_cast<size_t>(ch)].active) {
                Mix_HaltChannel(ch);
                voices_[static_cast<size_t>(ch)].active = false;
            }
        return;
    }
    if (!layer.active && !layerClip_.empty()) {
        Voice voice;
        voice.bus = SoundBus::Music;
        voice.ducked = true;
        start(kLayerChannel, layerClip_, -1, std::move(voice));
    }
    for (Voice* v : {&layer, &sting}) {
        if (!v->active) continue;
        int ch = v == &layer ? kLayerChannel : kStingChannel;
        // With a source gain of 0.8, a fade of 0.5 and a level of 0.5 the layer gets 0.2.
        v->gain = lead->gain * lead->fade * (v == &layer ? layerLevel_ : 1.0f);
        // While suspended the resume is left to setSuspended(), which wakes voices whose paused is
        // false.
        if (v->paused != lead->paused) {
            v->paused = lead->paused;
            if (v->paused)
                Mix_Pause(ch);
            else if (!suspended_)
                Mix_Resume(ch);
        }
        apply(ch);
    }
}

template <typename Act>
void SdlAudio::forVoicesOf(SourceKey source, Act act) {
    if (!open_) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        Voice& v = voices_[static_cast<size_t>(ch)];
        if (v.active && v.source == source) act(ch, v);
    }
}

// A paused channel still counts as playing for Mix_Playing(), so sync() does not take it for
// ended.
void SdlAudio::pause(SourceKey source) {
    forVoicesOf(source, [](int ch, Voice& v) {
        v.paused = true;
        Mix_Pause(ch);
    });
}

// Cuts the source's one-shots too, which outlive a source that is merely gone.
void SdlAudio::stop(SourceKey source) {
    forVoicesOf(source, [](int ch, Voice& v) {
        Mix_HaltChannel(ch);
        v.active = false;
    });
}

// The source stays 0, so sync() does not look it up: gain and place remain as given.
void SdlAudio::playAt(const std::string& clip, SoundBus bus, const engine::Vec3& where,
                      float gain) {
    const std::string& name = *clipFor(clip);
    if (!open_) return;
    Voice voice;
    voice.oneShot = true;
    voice.bus = bus;
    voice.gain = std::clamp(gain, 0.0f, 1.0f);
    voice.where = where;
    voice.placed = bus == SoundBus::Effects;
    start(freeChannel(bus), name, 0, std::move(voice));
}

void SdlAudio::playOwn(const std::string& clip, SoundBus bus, float gain) {
    const std::string& name = *clipFor(clip);
    if (!open_) return;
    Voice voice;
    voice.oneShot = true;
    voice.bus = bus;
    voice.gain = std::clamp(gain, 0.0f, 1.0f);
    start(freeChannel(bus), name, 0, std::move(voice));
}

// Only stored; voices already playing get it from apply() at the next sync().
void SdlAudio::setBusVolume(SoundBus bus, float volume) {
    busVolume_[static_cast<size_t>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

float SdlAudio::busVolume(SoundBus bus) const {
    return busVolume_[static_cast<size_t>(bus)];
}

void SdlAudio::setListener(const engine::Vec3& eye, const engine::Quat& view) {
    hasListener_ = true;
    eye_ = eye;
    view_ = view;
}

void SdlAudio::clearListener() {
    hasListener_ = false;
}

// Volume is a product of factors: a music voice under a full dip, all else at 1, gets 0.7 * 0.6 *
// 0.4 = 0.168, which is 22 of 128. An ambience takes the effects' slider but keeps kMusicGain, as
// its bus is still Music.
void SdlAudio::apply(int channel) {
    const Voice& v = voices_[static_cast<size_t>(channel)];
    float gain = v.gain * busVolume(volumeBusOf(v.bus, v.clip)) * kMasterGain *
                 (v.bus == SoundBus::Music ? kMusicGain : 1) * v.fade * (v.ducked ? duck_ : 1);
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * 128)));
    engine::Vec3 offset = v.where - eye_;
    float distance = offset.length();
    if (!v.placed || !hasListener_ || distance < kNearby) {
        Mix_SetPosition(channel, 0, 0);  // in the middle, at full strength
        return;
    }
    // The conjugate undoes the view's turn, so x is to the player's right and z ahead. Height has
    // no part in the bearing.
    engine::Vec3 heard = view_.conjugate().rotate(offset);
    float bearing = std::atan2(heard.x, heard.z) * kRadToDeg;  // 0 ahead, 90 to the right
    // -90 becomes 270, the left. The remainder catches rounding: -0.3 becomes 359.7, rounds to 360
    // and must end as 0.
    auto angle = static_cast<Sint16>(std::lround(bearing < 0 ? bearing + 360 : bearing) % 360);
    // 200 away gives 75; from 400 on it stays at 150.
    auto softening = static_cast<Uint8>(
        std::lround(std::min(distance / kHearingRange, 1.0f) * kFarthestSoftening));
    Mix_SetPosition(channel, angle, softening);
}

void SdlAudio::sync(const LiveSources& live) {
    if (!open_) return;
    uint64_t now = SDL_GetTicks64();
    float seconds = static_cast<float>(now - lastSync_) / 1000.0f;
    lastSync_ = now;
    for (int ch = 0; ch < kChannels; ++ch) {
        Voice& v = voices_[static_cast<size_t>(ch)];
        if (!v.active) continue;
        if (ch == kLayerChannel || ch == kStingChannel) {
            if (!Mix_Playing(ch)) v.active = false;
            continue;  // they follow the lead below
        }
        if (!Mix_Playing(ch)) {
            v.active = false;
            continue;
        }
        if (v.source) {
            auto source = live.find(v.source);
            bool gone = source == live.end();
            if (gone && !v.oneShot) {
                Mix_HaltChannel(ch);
                v.active = false;
                continue;
            }
            // A one-shot of a source that is gone rings out where it was.
            if (!gone) {
                v.gain = source->second.gain;
                // Does not change the channel already playing; it counts when setMusicPiece()
                // starts the next piece.
                v.loop = source->second.loop;
                v.where = source->second.where;
            }
        }
        if (v.music) {
            float step = seconds / kCrossFadeSeconds;
            // A 0.12 second frame moves the fade by a tenth; the outgoing voice frees its channel
            // at 0.
            v.fade = v.fadingOut ? v.fade - step : std::min(1.0f, v.fade + step);
            if (v.fade <= 0) {
                Mix_HaltChannel(ch);
                v.active = false;
                continue;
            }
        }
        apply(ch);
    }
    followLead(seconds);
}

// Each voice keeps its own paused flag, so waking leaves alone what its source had paused.
void SdlAudio::setSuspended(bool suspended) {
    if (!open_ || suspended == suspended_) return;
    suspended_ = suspended;
    for (int ch = 0; ch < kChannels; ++ch) {
        const Voice& v = voices_[static_cast<size_t>(ch)];
        if (suspended)
            Mix_Pause(ch);
        else if (v.active && !v.paused)
            Mix_Resume(ch);
    }
}

// Paused voices count, and so do the layer and the sting. The mixer is asked as well because
// active lags until the next sync().
size_t SdlAudio::voiceCount() const {
    if (!open_) return 0;
    size_t count = 0;
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[static_cast<size_t>(ch)].active && Mix_Playing(ch)) ++count;
    return count;
}

}  // namespace audio
