#pragma once

#include <cstddef>
#include <cstdint>

namespace audio {

// The last step of the mix: every sound reaches the mixer at a fraction of its level (the
// headroom), so that the mixer's 16-bit sum has room for many loud sounds at once; here the
// sum is brought back up, and a peak that would pass the ceiling turns the whole mix down at
// once and lets it come back over a moment. No sum of sounds clips, and a mix below the
// ceiling comes out as it went in.
class MixLimiter {
public:
    // What each sound is scaled by on its way into the mixer: the sum holds eight sounds at
    // full scale peaking together.
    static constexpr float kHeadroom = 0.125f;
    // The loudest the mix ever comes out, of full scale.
    static constexpr float kCeiling = 0.94f;
    // How fast the mix comes back up after a peak.
    static constexpr float kReleaseSeconds = 0.12f;

    explicit MixLimiter(int sampleRate);

    // Stereo 16-bit frames, interleaved, in place.
    void process(int16_t* samples, size_t count);
    // How far the loudest peak so far was turned down (1: never).
    float deepestGain() const { return deepest_; }

private:
    float release_;
    float envelope_ = 0;
    float deepest_ = 1;
};

}  // namespace audio
