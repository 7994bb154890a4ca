#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "state/PrefKeys.h"

namespace shooter {

// An enemy's gun: a shot now and then at the player, hitting by a seeded chance that falls
// with distance, for a seeded damage. From cover it fires in short bursts as it peeks out.
class NpcWeapon final : public engine::Component {
    ENGINE_COMPONENT(NpcWeapon)
public:
    float accuracy = 0.45f;  // chance of a hit at point-blank range
    float effectiveRange = 180;
    float minDamage = 3;
    float maxDamage = 7;
    float minInterval = 1.4f;  // seconds between shots
    float maxInterval = 2.6f;

    // How good a shot the enemies of each level are, as a share of the scene's `accuracy`,
    // level one first. Tuned with `longshot balance` so that the levels grow harder
    // smoothly with the gun a player can afford by then (README, "The balance report"); the
    // first and the last level keep the scene's numbers, which their scenarios are built on.
    static constexpr std::array<float, state::kLevelCount> kLevelAim = {
        1.00f, 1.05f, 0.91f, 1.03f, 0.81f, 0.99f, 1.22f, 0.89f, 1.22f, 1.05f,
        0.84f, 1.03f, 1.14f, 0.98f, 0.89f, 0.76f, 1.20f, 1.15f, 1.07f, 1.16f,
        0.68f, 1.15f, 0.72f, 1.18f, 0.75f, 1.08f, 1.02f, 1.30f, 0.95f, 1.00f};
    // The share of kLevelAim for the level being played (1 off the thirty).
    static float levelAim();

    // A burst from cover: a moment to aim, then this many shots this far apart.
    static constexpr int32_t kBurstShots = 3;
    static constexpr double kBurstAimTime = 0.5;
    static constexpr double kBurstGap = 0.3;
    static constexpr float kBurstAim = 0.85f;  // a burst's shots are hurried: this much of the aim

    // The next shots come as a burst (a soldier peeking out of cover).
    void StartBurst();
    // Shoots at the player if the gun is ready; from where the muzzle is.
    void TryShoot(const engine::Vec3& from, engine::GameObject& shooter);
    // On the level being played.
    float hitChance(float distance) const;
    int32_t shotsFired() const { return shots_; }

    void Update() override;

private:
    void fire(const engine::Vec3& from, engine::GameObject& shooter, float aim);
    double nextShot_ = -1;
    int32_t shots_ = 0;
    int32_t burstLeft_ = 0;
};

}  // namespace shooter
