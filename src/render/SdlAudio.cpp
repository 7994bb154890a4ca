/*
 * Mixes sampled clips into stereo on SDL's audio thread while the main thread steers them. play,
 * pause, stop and setGains change the shared voice list under the device lock, which SDL also
 * holds while it runs the callback, so mix walks the list without locking. Nothing here sounds
 * until open has got a device; until then those calls return at once. Voices point into the clip
 * map, which does not change after construction, so the pointers stay good for as long as the
 * object lives.
 */
#include "render/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

namespace render {

namespace {
constexpr size_t kMostVoices = 48;   // past this the oldest one-shot gives way
constexpr float kMasterGain = 0.7f;  // headroom for several shots at once
constexpr float kMusicGain = 0.6f;
}  // namespace

SdlAudio::SdlAudio(std::map<std::string, ClipSynth::Samples> clips) : clips_(std::move(clips)) {}

SdlAudio::~SdlAudio() {
    // Closing the device ends the callback first, while the voices and clips it reads still exist;
    // members are destroyed only after this body.
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound (") + SDL_GetError() + ")";
        return false;
    }
    audioUp_ = true;
    SDL_AudioSpec want{};
    want.freq = ClipSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudio::mixCallback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The 0 allows no changes to the wanted format: SDL converts for the hardware, so mix can
    // count on float stereo at the clips' own rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        return false;
    }
    // SDL opens devices paused; the callback starts running only here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Tries the exact name, then the resolved one, then "click". The map must hold "click", since at()
// throws for a missing key.
const ClipSynth::Samples* SdlAudio::clipFor(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) it = clips_.find(ClipSynth::resolve(name));
    return it != clips_.end() ? &it->second : &clips_.at("click");
}

bool SdlAudio::hasClip(const std::string& name) const {
    return clips_.count(name) || clips_.count(ClipSynth::resolve(name));
}

// Music is told by the address of its samples, not by name, so voice.samples must be set before
// this is called. A source gain of 0.5 gives 0.3 for music and 0.5 for anything else.
float SdlAudio::gainFor(const Voice& voice, float sourceGain) const {
    float gain = std::clamp(sourceGain, 0.0f, 1.0f);
    return voice.samples == &clips_.at("music") ? gain * kMusicGain : gain;
}

void SdlAudio::play(SourceKey source, const std::string& clip, bool loop, bool oneShot,
                    float gain) {
    if (clip.empty() || !device_) return;
    Voice voice;
    voice.samples = clipFor(clip);
    voice.loop = loop;
    voice.oneShot = oneShot;
    voice.gain = gainFor(voice, gain);
    voice.source = source;
    // The clip lookup above needs no lock; only the voice list is shared with the audio thread.
    SDL_LockAudioDevice(device_);
    if (!oneShot)
        std::erase_if(voices_, [&](const Voice& v) { return v.source == source && !v.oneShot; });
    if (voices_.size() >= kMostVoices) {
        // New voices go on the end, so the first one-shot found is the oldest. If all 48 are
        // lasting voices, the front one goes instead.
        auto oldest =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
    voices_.push_back(voice);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::pause(SourceKey source) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    for (auto& v : voices_)
        if (v.source == source) v.paused = true;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stop(SourceKey source) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::setGains(const std::function<float(SourceKey)>& gainOf) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    for (auto& v : voices_) {
        float gain = gainOf(v.source);
        // A null key marks the voice for the sweep below, so null cannot serve as a source's key:
        // such a voice goes at the next call whatever its gain.
        v.source = gain < 0 ? nullptr : v.source;  // gone
        if (gain >= 0) v.gain = gainFor(v, gain);
    }
    std::erase_if(voices_, [](const Voice& v) { return v.source == nullptr; });
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::setSuspended(bool suspended) {
    if (device_) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

size_t SdlAudio::voiceCount() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    size_t count = voices_.size();
    SDL_UnlockAudioDevice(device_);
    return count;
}

void SdlAudio::mixCallback(void* self, uint8_t* stream, int bytes) {
    // SDL counts bytes, and a stereo float frame takes 8 of them: 4096 bytes are 512 frames.
    static_cast<SdlAudio*>(self)->mix(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::mix(float* out, int frames) {
    // Voices are added on top of each other, so the buffer has to start silent.
    std::fill(out, out + 2 * frames, 0.0f);
    for (auto& v : voices_) {
        if (v.paused) continue;
        const auto& samples = *v.samples;
        for (int i = 0; i < frames && v.position < samples.size(); ++i) {
            float s = samples[v.position] * v.gain * kMasterGain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
            // A loop wraps in the middle of the buffer, leaving no gap; a clip that does not loop
            // stops at its end and is swept out below.
            if (++v.position >= samples.size() && v.loop) v.position = 0;
        }
    }
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    // One clip at full level reaches 0.7 and comes out near 0.60; two reach 1.4 and come out near
    // 0.89, still within 1.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::tanh(out[i]);  // several loud clips at once bend, never crack
}

}  // namespace render
