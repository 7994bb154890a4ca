#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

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

    // Shoots at the player if the gun is ready; from where the muzzle is.
    void TryShoot(const engine::Vec3& from, engine::GameObject& shooter);
    float hitChance(float distance) const;
    int32_t shotsFired() const { return shots_; }

    void Update() override;

private:
    double nextShot_ = -1;
    int32_t shots_ = 0;
};

}  // namespace shooter
