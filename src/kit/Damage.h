#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace kit {

// One hit as the kit hands it on: from a bullet, a melee blow or an explosion.
struct DamageInfo {
    float amount = 0;
    engine::Vec3 direction{0, 0, 1};  // the way the blow travels
    engine::Vec3 attackerPosition;
    engine::GameObject* attacker = nullptr;  // valid for the length of the call
    bool fromPlayer = false;
    bool explosion = false;
    float force = 0;  // push given to a body that falls
};

// Anything a hit can land on: an enemy's body zone, an explosive, the player.
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual void ApplyDamage(const DamageInfo& hit) = 0;
    // Several colliders of one target (head and body) are hurt once by one explosion.
    virtual const void* damageOwner() const { return this; }
};

}  // namespace kit
