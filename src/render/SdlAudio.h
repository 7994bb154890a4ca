#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "render/ClipSynth.h"

namespace render {

// Clips mixed through SDL audio, on SDL's audio thread, from the clips made at start-up.
// Each voice belongs to a sound source, named by a key its caller picks. The main thread
// hands the sources' gains over once a frame, so the mixer knows nothing of the game.
class SdlAudio {
public:
    using SourceKey = const void*;

    explicit SdlAudio(std::map<std::string, ClipSynth::Samples> clips);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False (and silent from then on) when there is no sound device; the game goes on.
    bool open(std::string& error);

    // Whether a clip was made for the name; one that was not plays as a click.
    bool hasClip(const std::string& name) const;
    // Playing a source again starts its clip over; one-shots pile up beside it.
    void play(SourceKey source, const std::string& clip, bool loop, bool oneShot, float gain);
    void pause(SourceKey source);
    void stop(SourceKey source);
    // Once a frame: every voice takes its source's gain (0 to 1); a source given a negative
    // gain is gone, and its voices stop.
    void setGains(const std::function<float(SourceKey)>& gainOf);
    // Everything stands still while the app is paused as a whole (minimised, say).
    void setSuspended(bool suspended);

    size_t voiceCount() const;

private:
    struct Voice {
        const ClipSynth::Samples* samples = nullptr;
        size_t position = 0;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        float gain = 1;  // volume, 0 when muted
        SourceKey source = nullptr;
    };

    static void mixCallback(void* self, uint8_t* stream, int bytes);
    void mix(float* out, int frames);
    const ClipSynth::Samples* clipFor(const std::string& name) const;
    float gainFor(const Voice& voice, float sourceGain) const;

    std::map<std::string, ClipSynth::Samples> clips_;
    std::vector<Voice> voices_;  // guarded by the audio device's lock
    uint32_t device_ = 0;
    bool audioUp_ = false;
};

}  // namespace render
