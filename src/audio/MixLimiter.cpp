#include "audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {
constexpr float kFullScale = 32768.0f;
}

MixLimiter::MixLimiter(int sampleRate)
    : release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void MixLimiter::process(int16_t* samples, size_t count) {
    const float makeUp = 1.0f / kHeadroom;
    for (size_t i = 0; i + 1 < count; i += 2) {
        float left = static_cast<float>(samples[i]) * makeUp / kFullScale;
        float right = static_cast<float>(samples[i + 1]) * makeUp / kFullScale;
        // Both sides follow one envelope, so a loud shot on one side does not pull the
        // picture over to the other.
        float peak = std::max(std::fabs(left), std::fabs(right));
        envelope_ = std::max(peak, envelope_ * release_);
        float gain = envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
        deepest_ = std::min(deepest_, gain);
        auto out = [&](float value) {
            float scaled = std::clamp(value * gain, -kCeiling, kCeiling) * kFullScale;
            return static_cast<int16_t>(std::lround(scaled));
        };
        samples[i] = out(left);
        samples[i + 1] = out(right);
    }
}

}  // namespace audio
