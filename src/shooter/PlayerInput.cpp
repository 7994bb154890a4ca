/*
 * Turns look input into the camera's rotation. Turns gather in state.lookYaw and state.lookPitch,
 * whether from outside or from a locked aim, which overwrites them; applyLook then adds them to
 * yaw and pitch, steps the sway and writes the camera. PlayerVitals::Update makes that call while
 * the player lives. turn() is the way round this: it moves the view at once and leaves a flag for
 * the next applyLook to report.
 */
#include "shooter/PlayerInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "kit/Collider.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "shooter/EnemyHealth.h"
#include "shooter/HitZone.h"
#include "shooter/PlayerVitals.h"
#include "shooter/SoundMute.h"

namespace shooter {

using engine::Vec3;

ENGINE_REFLECT(PlayerInput) {
    r.field("view", &PlayerInput::view);
    r.field("yaw", &PlayerInput::yaw).field("pitch", &PlayerInput::pitch);
    r.field("maxPitch", &PlayerInput::maxPitch);
}

namespace {

using engine::kRadToDeg;

bool isEnemyCollider(const kit::Collider& c) {
    auto* zone = c.gameObject().GetComponent<HitZone>();
    // A dead enemy's zones stop counting, as do zones on layer 0, so a locked aim passes on to the
    // next live enemy.
    return zone && zone->enemy() && !zone->enemy()->dead() && c.gameObject().layer != 0;
}

// What the player stands on: not a wall to look at.
const kit::Collider* groundUnder(const Vec3& eye) {
    // Reaches 10 units straight down and sees the Default layer only; with nothing there the
    // result is null and no collider is left out of the wall search.
    kit::RayHit hit;
    if (kit::Physics::Raycast(eye, {0, -1, 0}, 10, kit::layers::bit(kit::layers::Default), hit))
        return hit.collider;
    return nullptr;
}

// The nearest live collider of a kind, by the distance of its centre from the eye.
const kit::Collider* nearestOfKind(PlayerInput::AimLock lock, const Vec3& eye) {
    const kit::Collider* ground = lock == PlayerInput::AimLock::Wall ? groundUnder(eye) : nullptr;
    std::vector<kit::Collider*> all;
    kit::Physics::OverlapSphere(eye, 1e6f, kit::layers::Everything, all);
    const kit::Collider* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const kit::Collider* c : all) {
        const engine::GameObject& o = c->gameObject();
        bool wanted = false;
        switch (lock) {
            case PlayerInput::AimLock::Enemy:
                // isEnemyCollider has to come first: it proves the HitZone exists before isHead is
                // asked of it. Heads are passed over, so the lock settles on another zone of the
                // body.
                wanted = isEnemyCollider(*c) && !c->gameObject().GetComponent<HitZone>()->isHead();
                break;
            case PlayerInput::AimLock::Metal:
                wanted = o.layer == 0 && o.tag == "Metal";
                break;
            case PlayerInput::AimLock::Wall:
                wanted = o.layer == 0 && o.tag.empty() && c != ground;
                break;
            default:
                break;
        }
        if (!wanted) continue;
        // Measured to the centre, not the surface: a long wall close by can lose to a small one
        // whose centre is nearer.
        float d = (kit::Physics::WorldCenter(*c) - eye).length();
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

}  // namespace

void PlayerInput::Awake() {
    SoundMute::apply(gameObject(), SoundMute::world());
    sway_ = kit::AimSway(engine::world().seed());
}

void PlayerInput::Update() {
    SoundMute::apply(gameObject(), SoundMute::world());
}

bool PlayerInput::applyLook() {
    followAimLock();
    float oldYaw = yaw, oldPitch = pitch;
    addLook();
    // A turn() since the last step is already in yaw and pitch, so the comparison misses it and
    // the flag reports it instead, once. Sway is not counted as turning.
    rotating_ = yaw != oldYaw || pitch != oldPitch || turnedBetweenSteps_;
    turnedBetweenSteps_ = false;
    sway_.step(engine::time().deltaTime, state.zoom, state.holdBreath);
    applyRotation();
    return rotating_;
}

void PlayerInput::addLook() {
    yaw += state.lookYaw;
    pitch = std::clamp(pitch + state.lookPitch, -maxPitch, maxPitch);
    state.lookYaw = 0;
    state.lookPitch = 0;
    // Keeps yaw above -180 and up to 180: 170 plus a look of 30 gives 200, stored as -160. One
    // correction is enough as long as a single look is no more than a full circle.
    if (yaw > 180) yaw -= 360;
    if (yaw <= -180) yaw += 360;
}

void PlayerInput::turn(float right, float up) {
    // Without this the next applyLook would pull the view back to the locked target.
    lockAim(AimLock::Free);
    float oldYaw = yaw, oldPitch = pitch;
    // addLook uses up whatever is in state, so the look still waiting for the next step is set
    // aside and put back afterwards.
    float pendingYaw = state.lookYaw, pendingPitch = state.lookPitch;
    state.lookYaw = right;
    state.lookPitch = -up;
    addLook();
    state.lookYaw = pendingYaw;
    state.lookPitch = pendingPitch;
    turnedBetweenSteps_ = turnedBetweenSteps_ || yaw != oldYaw || pitch != oldPitch;
    applyRotation();
}

void PlayerInput::applyRotation() {
    auto camera = view.lock();
    if (!camera) return;
    // The sway moves the view itself, so the shot goes where the reticle is. Unscoped
    // the view is the look alone, to the bit.
    if (state.zoom)
        camera->gameObject().localRotation =
            engine::Quat::euler(pitch - sway_.pitch(), yaw + sway_.yaw(), 0);
    else
        camera->gameObject().localRotation = engine::Quat::euler(pitch, yaw, 0);
}

void PlayerInput::lookAt(const Vec3& point) {
    auto camera = view.lock();
    if (!camera) return;
    engine::GameObject& cam = camera->gameObject();
    Vec3 dir = point - cam.position();
    // Too close to give a direction; the pending look stays as it was.
    if (dir.length() < 1e-5f) return;
    engine::Quat parent = cam.parent() ? cam.parent()->rotation() : engine::Quat{};
    // yaw and pitch are relative to the rig, so the direction is brought into the parent's frame
    // first. There a point equally far right and ahead gives yaw 45, and a point above gives a
    // negative pitch.
    Vec3 local = parent.conjugate().rotate(dir).normalized();
    float wantYaw = std::atan2(local.x, local.z) * kRadToDeg;
    float wantPitch = std::asin(std::clamp(-local.y, -1.0f, 1.0f)) * kRadToDeg;
    // As a turn of this frame, so the look step sees the view move.
    state.lookYaw = wantYaw - yaw;
    state.lookPitch = wantPitch - pitch;
    // Takes the shorter way round: from yaw 170 to -170 the difference is -340, which becomes a
    // turn of 20.
    if (state.lookYaw > 180) state.lookYaw -= 360;
    if (state.lookYaw < -180) state.lookYaw += 360;
}

void PlayerInput::followAimLock() {
    if (aimLock_ == AimLock::Free) return;
    auto camera = view.lock();
    if (!camera) return;
    Vec3 eye = camera->gameObject().position();
    if (aimLock_ == AimLock::Sky) {
        // Straight up first; else the first steep direction with nothing in reach.
        for (float p : {-85.0f, -75.0f, -60.0f})
            for (float y : {0.0f, 90.0f, 180.0f, -90.0f}) {
                // The camera is really turned to each trial direction, because the ray uses its
                // forward vector, and then turned back before the result is used. The chosen
                // direction goes out as a pending look, so addLook applies it like any other turn.
                float saveYaw = yaw, savePitch = pitch;
                yaw = y;
                pitch = p;
                applyRotation();
                kit::RayHit hit;
                bool blocked = kit::Physics::Raycast(eye, camera->gameObject().forward(),
                                                     PlayerVitals::kAimRayLength,
                                                     kit::layers::PlayerRayMask, hit);
                yaw = saveYaw;
                pitch = savePitch;
                applyRotation();
                if (!blocked) {
                    state.lookYaw = y - yaw;
                    state.lookPitch = p - pitch;
                    return;
                }
            }
        // All twelve directions are blocked: the player's own pending look is left to apply.
        return;
    }
    if (const kit::Collider* target = nearestOfKind(aimLock_, eye))
        lookAt(kit::Physics::WorldCenter(*target));
}

}  // namespace shooter
