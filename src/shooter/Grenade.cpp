/*
 * Throws a grenade, flies it frame by frame and sets off its blast. ThrowAlong gets the landing
 * point from landingFor, works out the lob and fuse for it and has Throw make the object. Update
 * then moves it and burns the fuse until Explode deals the damage and removes it.
 */
#include "shooter/Grenade.h"

#include <algorithm>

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

Grenade& Grenade::Throw(const engine::Vec3& from, const engine::Vec3& velocity) {
    auto object = engine::world().instantiate("Grenade");
    object->localPosition = from;
    object->layer = kit::layers::IgnoreRaycast;
    auto grenade = object->addComponent<Grenade>();
    grenade->velocity = velocity;
    return *grenade;
}

// The first ray may stop on a soldier; the second leaves out the Enemy bit and so drops to the
// ground at his feet. `direction` must have unit length, as it is scaled by kReach.
engine::Vec3 Grenade::landingFor(const engine::Vec3& from, const engine::Vec3& direction) {
    constexpr float kDropReach = 60;  // how far below the aim the ground may be
    engine::Vec3 target = from + direction * kReach;
    kit::RayHit hit;
    if (kit::Physics::Raycast(from, direction, kReach,
                              kit::layers::SightBlockers | kit::layers::bit(kit::layers::Enemy),
                              hit))
        target = hit.point;
    const engine::Vec3 down{0, -1, 0};
    if (kit::Physics::Raycast(target + engine::Vec3{0, 0.05f, 0}, down, kDropReach,
                              kit::layers::SightBlockers, hit))
        target = hit.point;
    return target;
}

void Grenade::ThrowAlong(const engine::Vec3& from, const engine::Vec3& direction) {
    engine::Vec3 way = landingFor(from, direction) - from;
    // 64 m at a pace of 32 takes 2 s, giving 9.81 m/s of added upward speed and a fuse of 2.8 s.
    // Anything nearer than 19.2 m still flies 0.6 s.
    float flight = std::clamp(way.length() / kThrowPace, kShortestFlight, kReach / kThrowPace);
    // The lob that reaches the landing point in that time.
    engine::Vec3 velocity = way * (1 / flight) + engine::Vec3{0, 0.5f * kGravity * flight, 0};
    Throw(from, velocity).fuse = flight + kFuseAfterLanding;
}

void Grenade::Update() {
    float dt = engine::time().deltaTime;
    if (dt <= 0) return;
    if (!resting_) {
        engine::Vec3 from = gameObject().localPosition;
        velocity.y -= kGravity * dt;
        engine::Vec3 step = velocity * dt;
        kit::RayHit hit;
        // The ray covers the whole of this frame's step, so a fast grenade does not skip through a
        // thin wall between two frames.
        if (kit::Physics::Raycast(from, step, step.length(), kit::layers::SightBlockers, hit)) {
            gameObject().localPosition = hit.point;  // it stops where it lands
            resting_ = true;
        } else {
            gameObject().localPosition = from + step;
        }
    }
    // The fuse burns in the air as well as at rest, which is why ThrowAlong adds the flight time
    // to it.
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
