#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/ClipSynth.h"
#include "audio/SoundBus.h"
#include "audio/SourceSound.h"
#include "engine/Log.h"
#include "engine/Math.h"

struct Mix_Chunk;

namespace audio {

class MixLimiter;

// Sound sources played through SDL_mixer, from the clips made at start-up. Each clip is
// heard on one of three buses (effects, music, interface) with a volume of its own. Effects
// that come from somewhere else than where the player stands are placed left or right, and
// softened with distance, as heard from the listener the window sets each frame. Music
// sources play the piece the window chooses (the menu theme, the level's ambience),
// following their own mute and volume as any source does. The game's sources are heard as
// the plain values the window hands over when they play and once a frame (sync).
class SdlAudio {
public:
    // Clips as the mixer plays them: stereo 16-bit frames, interleaved.
    using Prepared = std::map<std::string, std::vector<int16_t>>;
    // Made clips turned into the mixer's frames: on the thread that makes them, not the
    // game's.
    static Prepared prepare(std::map<std::string, ClipSynth::Samples> clips);

    explicit SdlAudio(Prepared clips);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False (and silent from then on) when there is no sound device; the game goes on.
    bool open(std::string& error);

    // Where the lines about clips it has no sound for go; none: nowhere.
    void setLog(const engine::Log* log) { log_ = log; }

    void play(const SourceSound& source, const std::string& clip, bool oneShot);
    void pause(SourceKey source);
    void stop(SourceKey source);

    // Once a frame on the main thread, with the sources still live: those that are gone
    // stop, mute, volume and place apply.
    void sync(const LiveSources& live);
    // Everything stands still while the app is paused as a whole (minimised, say).
    void setSuspended(bool suspended);

    // 0 (silent) to 1 (full); the settings' sliders set them.
    void setBusVolume(SoundBus bus, float volume);
    float busVolume(SoundBus bus) const;
    // Where sounds are heard from: the player's eye and view. Without a listener (the
    // menus) every sound is heard in the middle.
    void setListener(const engine::Vec3& eye, const engine::Quat& view);
    void clearListener();
    // The piece music sources play from now on: "music" (the menu theme) or a place's
    // "ambience_N". A piece that changes while music plays crosses over to the new one.
    void setMusicPiece(const std::string& piece);
    // Clips still being made (what only a level plays: each place's air, long to make, the
    // level's bed and the stings), in parts: the game starts without them; asked for one
    // of them before it is ready, the sound waits for the parts it may be in first.
    void addLater(std::future<Prepared> later);
    // Takes the clips made later once they are ready, without waiting for them.
    void takeReady();
    // Whether some of the clips added later are still to be taken.
    bool making() const;
    // A loop laid over the piece at `level` (0 to 1, eased towards over a second or two):
    // heard only while a music source plays, as loud as that source and paused with it.
    // An empty clip lays nothing.
    void setMusicLayer(const std::string& clip, float level);
    // A short piece over the music, which dips under it: heard only when a music source
    // is playing and not muted, at that source's volume.
    void playSting(const std::string& clip);
    // Whether a music source is playing now, not paused and not muted.
    bool musicHeard() const;
    // A sound of the window's own (not a game source's), heard once at a point.
    void playAt(const std::string& clip, SoundBus bus, const engine::Vec3& where, float gain = 1);
    // The same, heard in the middle: the player's own.
    void playOwn(const std::string& clip, SoundBus bus, float gain = 1);

    size_t voiceCount() const;
    // Clip names the scene used that none of the made clips fits, one warning each.
    const std::set<std::string>& unknownClips() const { return unknown_; }

    static constexpr int kMusicChannels = 2;      // the piece playing and the one fading out
    static constexpr int kOverMusicChannels = 2;  // the layer and a sting
    static constexpr int kInterfaceChannels = 6;
    static constexpr int kEffectChannels = 40;

private:
    struct Clip {
        std::vector<int16_t> frames;  // stereo, interleaved
        Mix_Chunk* chunk = nullptr;
    };
    // What plays on a mixer channel.
    struct Voice {
        bool active = false;
        std::string clip;
        SourceKey source = 0;  // 0 for the window's own sounds
        bool loop = false;     // its source loops
        bool oneShot = false;
        bool music = false;
        bool paused = false;
        bool placed = false;  // heard from a point in the world
        engine::Vec3 where;
        SoundBus bus = SoundBus::Effects;
        float gain = 1;  // the source's volume, 0 when muted
        float fade = 1;  // music crossing from one piece to the next
        bool fadingOut = false;
        bool ducked = false;  // dips under a sting
    };

    const std::string* clipFor(const std::string& name);
    bool has(const std::string& clip);
    void add(Prepared clips);
    SoundBus busOf(const std::string& clip) const;
    int freeChannel(SoundBus bus);
    void start(int channel, const std::string& clip, int loops, Voice voice);
    void playMusic(const SourceSound& source);
    void apply(int channel);
    // Runs act(channel, voice) on each voice the source is playing now.
    template <typename Act>
    void forVoicesOf(SourceKey source, Act act);
    // The music voice that leads now (the piece playing, not the one fading out), or null.
    const Voice* leadMusic() const;
    void followLead(float seconds);

    std::map<std::string, Clip> clips_;
    std::vector<std::future<Prepared>> later_;  // in the order they were added
    std::vector<Voice> voices_;                 // one per mixer channel
    std::array<float, kSoundBusCount> busVolume_ = {1, 1, 1};
    std::set<std::string> unknown_;
    std::string musicPiece_ = "music";
    std::string layerClip_;
    float layerTarget_ = 0, layerLevel_ = 0;
    float duck_ = 1;
    bool hasListener_ = false;
    engine::Vec3 eye_;
    engine::Quat view_;
    std::unique_ptr<MixLimiter> limiter_;  // the mixer's thread only, once open
    bool open_ = false;
    bool suspended_ = false;
    uint64_t lastSync_ = 0;
    const engine::Log* log_ = nullptr;
};

}  // namespace audio
