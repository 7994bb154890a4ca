/*
 * Takes blows off an enemy's hit points and carries out its death. Damage records the blow and
 * posts it, then either shows the bar and the pain of a survivor or runs the death: the mind is
 * told, the kill is posted, and the body begins to fall. Update then tips the body over, while
 * delayed calls bring out the new gun and hide the body.
 */
#include "shooter/EnemyHealth.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "kit/Collider.h"
#include "kit/MinimapMarker.h"
#include "kit/Physics.h"
#include "kit/SlowMotion.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/ShooterEvents.h"
#include "shooter/SoundMute.h"

namespace shooter {

ENGINE_REFLECT(EnemyHealth) {
    r.field("hitPoints", &EnemyHealth::hitPoints);
    r.field("maximumHitPoints", &EnemyHealth::maximumHitPoints);
    r.field("behindFactor", &EnemyHealth::behindFactor);
    r.field("Enemybar", &EnemyHealth::Enemybar);
    r.field("EnemyNewGun", &EnemyHealth::EnemyNewGun);
    r.field("EnemyNewGunParticalEffect", &EnemyHealth::EnemyNewGunParticalEffect);
    // Invoke finds its method by a name given as text, so these names must stay the same as those
    // passed to it below.
    r.method("LateEnemyGun", &EnemyHealth::LateEnemyGun);
    r.method("EnemyGunLate", &EnemyHealth::EnemyGunLate);
    r.method("HideBody", &EnemyHealth::HideBody);
}

namespace {

// Goes depth first, each child before its own children; the object passed in is not visited. The
// visitor must not add or remove children, as the lists are being walked.
template <class F>
void forEachDescendant(engine::GameObject& object, F&& visit) {
    for (const auto& child : object.children()) {
        visit(*child);
        forEachDescendant(*child, visit);
    }
}

}  // namespace

void EnemyHealth::Awake() {
    // The bar stays hidden until a blow is survived.
    Enemybar->gameObject().SetActive(false);
}

void EnemyHealth::Update() {
    SoundMute::apply(gameObject(), SoundMute::world());
    // Below 0 the enemy stands and at 1 it lies flat; only in between is there anything to turn.
    if (fallProgress_ < 0 || fallProgress_ >= 1) return;
    // The body tips over backwards.
    float step = std::min(engine::time().deltaTime / kFallTime, 1.0f - fallProgress_);
    // The last step is cut to what is left, so the steps add up to 1 and the turn to 90 degrees at
    // any frame rate. A frame of 0.1 seconds is a step of 0.25, or 22.5 degrees.
    fallProgress_ += step;
    gameObject().localRotation =
        (gameObject().localRotation * engine::Quat::axisAngle({1, 0, 0}, -90.0f * step))
            .normalized();
    kit::Physics::markMoved(gameObject());
}

NpcBehaviour* EnemyHealth::behaviour() const {
    return gameObject().GetComponentInChildren<NpcBehaviour>();
}

void EnemyHealth::Damage(const kit::DamageInfo& hit) {
    if (hitPoints <= 0) return;  // the dead are not killed twice
    const float before = hitPoints;
    hitPoints -= hit.amount;
    // From behind (the blow travels the way the enemy faces) hurts more.
    engine::Vec3 facing = gameObject().forward();
    // A dot product above 0.5 means within 60 degrees of the enemy's facing. With a factor of 1.5,
    // a blow of 40 against 100 hit points leaves 60, then takes 20 more and leaves 40. The extra
    // part can itself kill, so death is tested only after it.
    if (hitPoints > 0 && behindFactor > 1 && hit.direction.normalized().dot(facing) > 0.5f)
        hitPoints -= hit.amount * (behindFactor - 1);
    // A blow that took nothing off is neither remembered nor posted, though a survivor still
    // reacts to it below.
    if (hitPoints < before) {
        // A blow straight up or down has no level part; its near-zero direction is kept
        // unnormalised to avoid dividing by almost nothing.
        engine::Vec3 way{hit.direction.x, 0, hit.direction.z};
        lastBlow_ = {way.length() > 1e-6f ? way.normalized() : way, engine::time().time,
                     hitPoints <= 0};
        postDamage(hit);
    }
    if (hitPoints > 0) {
        onSurvived(hit);
        return;
    }
    Enemybar->setValue(0);
    Enemybar->gameObject().SetActive(false);
    if (NpcBehaviour* mind = behaviour()) mind->OnDeath();  // the kit's own death notice
    killHook(hit);
    kitDeath(hit);
}

// The amount is the blow's own, without the extra for one from behind, while hitPointsLeft has
// both taken off and can be below zero. On a fatal blow this goes out before EnemyKilled.
void EnemyHealth::postDamage(const kit::DamageInfo& hit) {
    EnemyDamaged damaged;
    damaged.position = gameObject().position();
    damaged.amount = hit.amount;
    damaged.hitPointsLeft = hitPoints;
    damaged.killed = hitPoints <= 0;
    damaged.fromPlayer = hit.fromPlayer;
    damaged.explosion = hit.explosion;
    engine::world().events().post(damaged);
}

void EnemyHealth::onSurvived(const kit::DamageInfo& hit) {
    Enemybar->gameObject().SetActive(true);
    Enemybar->setValue(hitPoints);
    // Only the player's blows and explosions alert the enemy; other damage still shows on the bar
    // and is heard.
    if (NpcBehaviour* mind = behaviour(); mind && (hit.fromPlayer || hit.explosion)) mind->Alert();
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot("enemy_pain");
}

// The level hears the kill as it is posted: its sticker, its cash and, for a counted enemy,
// the count towards the win, all within this blow.
void EnemyHealth::killHook(const kit::DamageInfo& hit) {
    LateEnemyGun();
    EnemyKilled kill;
    kill.position = gameObject().position();
    kill.fromPlayer = hit.fromPlayer;
    kill.explosion = hit.explosion;
    kill.counted = gameObject().tag == kCountedTag;
    if (auto* marker = gameObject().GetComponentInChildren<kit::MinimapMarker>())
        kill.marker = std::static_pointer_cast<kit::MinimapMarker>(marker->shared_from_this());
    engine::world().events().post(std::move(kill));
}

void EnemyHealth::kitDeath(const kit::DamageInfo&) {
    kit::SlowMotion::TryOnKill();
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot("enemy_death");
    // Shots pass through the fallen.
    forEachDescendant(gameObject(), [](engine::GameObject& o) {
        for (const auto& c : o.components())
            if (auto* collider = dynamic_cast<kit::Collider*>(c.get())) collider->setEnabled(false);
    });
    // Leaving -1 is what starts the fall in Update. It takes 0.4 seconds of game time, well short
    // of the 5 second delay before the body is hidden.
    fallProgress_ = 0;
    Invoke("HideBody", kBodyHideDelay);
}

void EnemyHealth::HideBody() {
    // Switches off only the direct children that have a collider in them; the enemy's own object
    // stays active.
    for (const auto& child : gameObject().children())
        if (child->GetComponentInChildren<kit::Collider>()) child->SetActive(false);
}

void EnemyHealth::LateEnemyGun() {
    Invoke("EnemyGunLate", kNewGunDelay);
}

void EnemyHealth::EnemyGunLate() {
    EnemyNewGun->SetActive(true);
    EnemyNewGunParticalEffect->SetActive(true);
}

}  // namespace shooter
