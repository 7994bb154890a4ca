/*
 * Turns elapsed scope time into a drift angle, so equal seeds and equal steps give equal drift.
 * Each step updates the breath first, then the steadiness that follows it, then the two sines, so
 * a breath that runs out counts in the same step.
 */
#include "kit/AimSway.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/Random.h"

namespace kit {

namespace {
// The sway has its own stream drawn from the run's seed, so that scoping never moves
// any other random choice of the run.
constexpr uint64_t kStreamMix = 0x5157a7d15ca1e5ULL;
constexpr float kTwoPi = static_cast<float>(2 * engine::kPi);
}  // namespace

AimSway::AimSway(uint64_t seed) {
    engine::Random random(seed ^ kStreamMix);
    yawPhase_ = random.range(0.0f, kTwoPi);
    pitchPhase_ = random.range(0.0f, kTwoPi);
}

// At 4 s `grown` is 0.5 and `eased` is 1, giving 0.65 degrees; at 0 s the result is 0.
float AimSway::size() const {
    float grown = std::min(scopedFor_ / kGrowTime, 1.0f);
    float eased = std::min(scopedFor_ / kEaseInTime, 1.0f);
    return eased * (kStartSize + (kFullSize - kStartSize) * grown);
}

void AimSway::stepBreath(float seconds, bool scoped, bool holdBreath) {
    holding_ = scoped && holdBreath && !winded_ && breath_ > 0;
    if (holding_) {
        breath_ = std::max(0.0f, breath_ - seconds / kBreathHoldTime);
        if (breath_ == 0) {
            winded_ = true;
            holding_ = false;
        }
    } else {
        breath_ = std::min(1.0f, breath_ + seconds / kBreathRefillTime);
        // Winded ends only at a full meter; the clamp to 1 makes the exact comparison work.
        if (breath_ == 1) winded_ = false;
    }
}

void AimSway::step(float seconds, bool scoped, bool holdBreath) {
    if (seconds < 0) seconds = 0;
    stepBreath(seconds, scoped, holdBreath);
    if (!scoped) {
        scopedFor_ = 0;
        steadiness_ = 1;
        yaw_ = pitch_ = 0;
        return;
    }
    scopedFor_ += seconds;
    float wanted = holding_ ? kSteadied : winded_ ? kWinded : 1.0f;
    // Exponential approach: for a fixed target, the result does not depend on how the time is cut
    // into steps.
    steadiness_ += (wanted - steadiness_) * (1 - std::exp(-seconds / kSettleTime));
    float angle = kTwoPi * scopedFor_ / kLoopTime;
    float reach = size() * steadiness_;
    yaw_ = reach * std::sin(angle + yawPhase_);
    // Pitch runs at twice the yaw's rate, which draws the eight.
    pitch_ = reach * kPitchShare * std::sin(2 * angle + pitchPhase_);
}

}  // namespace kit
