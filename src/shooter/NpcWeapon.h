#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "state/PrefKeys.h"

namespace shooter {

// An enemy's gun: a shot now and then at the player, hitting by a seeded chance that falls
// with distance, for a seeded damage.
class NpcWeapon : public engine::Component {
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
        1.00f, 1.03f, 0.95f, 1.02f, 0.89f, 0.99f, 1.11f, 0.93f, 1.14f, 1.03f,
        0.94f, 0.97f, 1.04f, 1.03f, 0.92f, 0.78f, 1.19f, 1.15f, 0.99f, 1.12f,
        0.70f, 1.33f, 0.90f, 1.12f, 0.85f, 0.95f, 1.17f, 1.04f, 1.03f, 1.00f};
    // The share of kLevelAim for the level being played (1 off the thirty).
    static float levelAim();

    // Shoots at the player if the gun is ready; from where the muzzle is.
    void TryShoot(const engine::Vec3& from, engine::GameObject& shooter);
    // On the level being played.
    float hitChance(float distance) const;
    int32_t shotsFired() const { return shots_; }

    void Update() override;

private:
    double nextShot_ = -1;
    int32_t shots_ = 0;
};

}  // namespace shooter
