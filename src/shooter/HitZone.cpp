/*
 * Passes a hit on a body part to the enemy that owns the part, and marks head shots. ApplyDamage
 * finds the EnemyHealth above the zone, scales the player's damage and only then runs
 * headShotHook, which relies on the hit points already being lowered. The enemy found is cached
 * and shared by the methods.
 */
#include "shooter/HitZone.h"

#include "engine/Engine.h"
#include "kit/SlowMotion.h"
#include "shooter/EnemyHealth.h"
#include "shooter/ShooterEvents.h"
#include "shooter/SoundMute.h"

namespace shooter {

ENGINE_REFLECT(HitZone) {
    r.field("damageMultiplier", &HitZone::damageMultiplier);
    r.field("headHitSound", &HitZone::headHitSound);
    r.field("headShotMarked", &HitZone::headShotMarked);
}

void HitZone::Awake() {
    enemy();
}

EnemyHealth* HitZone::enemy() const {
    // A failed search is not remembered, so a zone without an enemy climbs its parents again at
    // each call.
    if (!enemy_)
        for (engine::GameObject* o = gameObject().parent(); o && !enemy_; o = o->parent())
            enemy_ = o->GetComponent<EnemyHealth>();
    return enemy_;
}

const void* HitZone::damageOwner() const {
    if (EnemyHealth* e = enemy()) return e;
    return this;
}

void HitZone::ApplyDamage(const kit::DamageInfo& hit) {
    EnemyHealth* target = enemy();
    if (!target) throw engine::MissingReference("EnemyHealth of " + gameObject().path());
    if (!hit.fromPlayer) {
        target->Damage(hit);
        return;
    }
    kit::DamageInfo scaled = hit;
    scaled.amount = hit.amount * damageMultiplier;
    target->Damage(scaled);  // a lethal hit runs the kill hook first
    headShotHook(hit);
}

void HitZone::headShotHook(const kit::DamageInfo& hit) {
    // Hit points are read after the damage, so only a hit that leaves none counts; headShotMarked
    // keeps a zone from counting twice.
    if (!headHitSound || headShotMarked || enemy()->hitPoints > 0 || hit.explosion) return;
    float distance = (gameObject().position() - hit.attackerPosition).length();
    if (distance >= kHeadShotRange) return;
    // The head-hit sound is a world sound: it takes the world key as it plays.
    headHitSound->mute = SoundMute::world();
    headHitSound->PlayOneShot();
    kit::SlowMotion::TryOnKill();
    headShotMarked = true;
    engine::world().events().post(HeadShot{gameObject().position()});
}

}  // namespace shooter
