/*
 * Wears down an explosive's hit points and, when they run out, sets off one blast with its own
 * radius and damage. The sound, the event and the blast come in that order, and the visible parts
 * go last.
 */
#include "shooter/Explosive.h"

#include "engine/Engine.h"
#include "kit/Explosion.h"
#include "kit/Layers.h"
#include "shooter/ShooterEvents.h"
#include "shooter/SoundMute.h"

namespace shooter {

ENGINE_REFLECT(Explosive) {
    r.field("hitPoints", &Explosive::hitPoints).field("radius", &Explosive::radius);
    r.field("damage", &Explosive::damage);
}

void Explosive::Update() {
    SoundMute::apply(gameObject(), SoundMute::world());
}

void Explosive::ApplyDamage(const kit::DamageInfo& hit) {
    if (exploded_) return;
    hitPoints -= hit.amount;
    if (hitPoints > 0) return;
    exploded_ = true;  // before the blast, which may reach this barrel again
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot();
    kit::Explosion blast;
    blast.centre = gameObject().position();
    blast.radius = radius;
    blast.damage = damage;
    // The blast carries on the credit of the hit that caused it, so a player's shot makes it a
    // player's blast.
    blast.attacker = hit.attacker;
    blast.fromPlayer = hit.fromPlayer;
    // Other explosives are in the mask, so one blast can set off the next.
    blast.layerMask =
        kit::layers::bit(kit::layers::Enemy) | kit::layers::bit(kit::layers::Explosive);
    engine::world().events().post(Explosion{blast.centre, radius, hit.fromPlayer});
    blast.detonate();
    for (const auto& child : gameObject().children())
        child->SetActive(false);  // what is left of it
}

}  // namespace shooter
