/*
 * Flies a thrown grenade step by step, stops it at the first sight-blocking surface in its path
 * and sets it off once burnt_ reaches fuse. Throw creates the object and gives it its start
 * velocity; from then on Update moves it and burns the fuse, and ends by calling Explode, which
 * posts the event, deals the blast and destroys the object.
 */
#include "shooter/Grenade.h"

#include "engine/Engine.h"
#include "kit/Explosion.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "shooter/PlayerVitals.h"
#include "shooter/ShooterEvents.h"
#include "shooter/TempSound.h"

namespace shooter {

ENGINE_REFLECT(Grenade) {
    r.field("fuse", &Grenade::fuse).field("radius", &Grenade::radius);
    r.field("damage", &Grenade::damage);
    r.method("Explode", &Grenade::Explode);
}

void Grenade::Throw(const engine::Vec3& from, const engine::Vec3& velocity) {
    auto object = engine::world().instantiate("Grenade");
    object->localPosition = from;
    object->layer = kit::layers::IgnoreRaycast;
    object->addComponent<Grenade>()->velocity = velocity;
}

void Grenade::Update() {
    float dt = engine::time().deltaTime;
    if (dt <= 0) return;
    if (!resting_) {
        engine::Vec3 from = gameObject().localPosition;
        // Gravity changes the velocity before the move, so the step uses the new speed: from rest
        // with dt 0.1, velocity.y becomes -0.981 and the grenade drops 0.0981.
        velocity.y -= kGravity * dt;
        engine::Vec3 step = velocity * dt;
        kit::RayHit hit;
        if (kit::Physics::Raycast(from, step, step.length(), kit::layers::SightBlockers, hit)) {
            gameObject().localPosition = hit.point;  // it stops where it lands
            resting_ = true;
        } else {
            gameObject().localPosition = from + step;
        }
    }
    // The fuse burns in flight and at rest alike, so landing does not delay the blast.
    burnt_ += dt;
    if (burnt_ >= fuse) Explode();
}

void Grenade::Explode() {
    engine::Vec3 centre = gameObject().localPosition;
    kit::Explosion blast;
    blast.centre = centre;
    blast.radius = radius;
    blast.damage = damage;
    blast.fromPlayer = true;
    if (auto player = PlayerVitals::instance.lock()) blast.attacker = &player->gameObject();
    blast.layerMask =
        kit::layers::bit(kit::layers::Enemy) | kit::layers::bit(kit::layers::Explosive);
    engine::world().events().post(Explosion{centre, radius, true});
    blast.detonate();
    TempSound::PlayAt("explosion", centre);
    engine::world().Destroy(gameObject());
}

}  // namespace shooter
