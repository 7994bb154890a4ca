#pragma once

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "kit/Damage.h"

namespace shooter {

class EnemyHealth;

// A body part of an enemy. It hands damage on to its enemy, multiplied when the player
// struck; a zone with a head-hit sound is a head, where a close kill counts a head shot.
class HitZone final : public engine::Component, public kit::Damageable {
    ENGINE_COMPONENT(HitZone)
public:
    static constexpr float kHeadShotRange = 15;

    float damageMultiplier = 1;
    engine::Ref<engine::AudioSource> headHitSound;
    bool headShotMarked = false;

    void ApplyDamage(const kit::DamageInfo& hit) override;
    const void* damageOwner() const override;
    EnemyHealth* enemy() const;
    bool isHead() const { return static_cast<bool>(headHitSound); }

    void Awake() override;

private:
    void headShotHook(const kit::DamageInfo& hit);
    mutable EnemyHealth* enemy_ = nullptr;
};

}  // namespace shooter
