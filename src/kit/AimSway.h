#pragma once

#include <cstdint>

namespace kit {

// The drift of a held scope: a slow figure of eight that widens the longer the scope stays
// up. Holding the breath steadies it for a few seconds; a breath held to the end leaves
// the shooter winded, swaying wider until the breath has come back. Without the scope
// there is no drift at all, so an unscoped aim is exactly the view's.
class AimSway {
public:
    // Half-widths of the figure in degrees, when the scope comes up and once it has been
    // held for kGrowTime seconds.
    static constexpr float kStartSize = 0.3f;
    static constexpr float kFullSize = 1.0f;
    static constexpr float kGrowTime = 8.0f;
    // The aim eases into the figure instead of jumping onto it.
    static constexpr float kEaseInTime = 0.5f;
    static constexpr float kLoopTime = 4.0f;    // one loop of the figure, seconds
    static constexpr float kPitchShare = 0.5f;  // the figure is half as tall as it is wide
    // Breath: what share of the sway is left while it is held, and while winded.
    static constexpr float kSteadied = 0.05f;
    static constexpr float kWinded = 1.5f;
    static constexpr float kSettleTime = 0.25f;       // how fast the sway follows the breath
    static constexpr float kBreathHoldTime = 4.0f;    // a full breath, held
    static constexpr float kBreathRefillTime = 3.0f;  // from empty to full

    explicit AimSway(uint64_t seed = 1);

    // One step of game time. `scoped`: the scope is held; `holdBreath`: so is the breath.
    void step(float seconds, bool scoped, bool holdBreath);

    // The drift from the view, in degrees: right and up. Zero while unscoped.
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // The breath meter, 1 full to 0 empty.
    float breath() const { return breath_; }
    bool holdingBreath() const { return holding_; }
    bool winded() const { return winded_; }

private:
    void stepBreath(float seconds, bool scoped, bool holdBreath);
    float size() const;

    float yawPhase_ = 0;
    float pitchPhase_ = 0;
    float scopedFor_ = 0;
    float steadiness_ = 1;  // the share of the full sway that is applied now
    float breath_ = 1;
    bool holding_ = false;
    bool winded_ = false;
    float yaw_ = 0;
    float pitch_ = 0;
};

}  // namespace kit
