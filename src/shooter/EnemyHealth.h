#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Slider.h"
#include "kit/Damage.h"

namespace shooter {

class NpcBehaviour;

// An enemy's hit points, damage and death. The kill hook in its damage tells the level of
// every death, and which ones are of "Flesh" enemies that count towards the level's target.
class EnemyHealth final : public engine::Component {
    ENGINE_COMPONENT(EnemyHealth)
public:
    static constexpr double kNewGunDelay = 1.5;
    static constexpr double kBodyHideDelay = 5.0;
    static constexpr float kFallTime = 0.4f;
    static constexpr const char* kCountedTag = "Flesh";

    float hitPoints = 100;
    float maximumHitPoints = 100;
    float behindFactor = 1.5f;  // an attack from behind hurts this much more
    engine::Ref<engine::Slider> Enemybar;
    engine::Ref<engine::GameObject> EnemyNewGun;
    engine::Ref<engine::GameObject> EnemyNewGunParticalEffect;

    // The last blow that hurt, for the drawing to flinch or fall by: the way it travelled
    // (level, of length 1), when (game seconds, < 0 never) and whether it killed.
    struct Blow {
        engine::Vec3 direction;
        double at = -1;
        bool fatal = false;
    };

    void Damage(const kit::DamageInfo& hit);
    bool dead() const { return hitPoints <= 0; }
    const Blow& lastBlow() const { return lastBlow_; }
    NpcBehaviour* behaviour() const;

    void LateEnemyGun();
    void EnemyGunLate();
    void HideBody();

    void Awake() override;
    void Update() override;

private:
    void postDamage(const kit::DamageInfo& hit);
    void onSurvived(const kit::DamageInfo& hit);
    void killHook(const kit::DamageInfo& hit);
    void kitDeath(const kit::DamageInfo& hit);
    float fallProgress_ = -1;  // < 0: standing
    Blow lastBlow_;
};

}  // namespace shooter
