#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "render/ClipSynth.h"

namespace render {

// Sound sources played through SDL audio, mixed on SDL's audio thread from the clips
// made at start-up. The main thread hands the sources' mute and volume over once a frame
// (sync), so the mixer never touches a component.
class SdlAudio : public engine::AudioBackend {
public:
    explicit SdlAudio(std::map<std::string, ClipSynth::Samples> clips);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False (and silent from then on) when there is no sound device; the game goes on.
    bool open(std::string& error);

    void play(engine::AudioSource& source, const std::string& clip, bool oneShot) override;
    void pause(engine::AudioSource& source) override;
    void stop(engine::AudioSource& source) override;

    // Once a frame on the main thread: sources that are gone stop, mute and volume apply.
    void sync();
    // Everything stands still while the app is paused as a whole (minimised, say).
    void setSuspended(bool suspended);

    size_t voiceCount() const;
    // Clip names the scene used that none of the made clips fits, one warning each.
    const std::set<std::string>& unknownClips() const { return unknown_; }

private:
    struct Voice {
        const ClipSynth::Samples* samples = nullptr;
        size_t position = 0;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        float gain = 1;  // volume, 0 when muted
        std::weak_ptr<engine::Component> source;
        const engine::Component* sourceKey = nullptr;
    };

    static void mixCallback(void* self, uint8_t* stream, int bytes);
    void mix(float* out, int frames);
    const ClipSynth::Samples* clipFor(const std::string& name);
    static float gainOf(const engine::AudioSource& source);

    std::map<std::string, ClipSynth::Samples> clips_;
    std::vector<Voice> voices_;  // guarded by the audio device's lock
    std::set<std::string> unknown_;
    uint32_t device_ = 0;
    bool audioUp_ = false;
};

}  // namespace render
