#include "kit/Awareness.h"

#include <algorithm>

namespace kit {

float Awareness::secondsToAlert(float distance, float farRange, float keenness) {
    float span = std::max(farRange - kNearRange, 1.0f);
    float share = std::clamp((distance - kNearRange) / span, 0.0f, 1.0f);
    float seconds = kNearSeconds + (kFarSeconds - kNearSeconds) * share;
    return seconds / std::max(keenness, 0.05f);
}

void Awareness::look(bool seen, float distance, float farRange, float keenness, float seconds) {
    if (level_ >= 1) return;  // once sure, he stays sure
    if (seen)
        level_ += seconds / secondsToAlert(distance, farRange, keenness);
    else
        level_ -= seconds * kDrainPerSecond;
    // Rounding must not leave a soldier one look short of sure after his full time.
    if (level_ > 1 - 1e-4f) level_ = 1;
    level_ = std::clamp(level_, 0.0f, 1.0f);
}

}  // namespace kit
