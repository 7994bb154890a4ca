#include "shooter/NpcBehaviour.h"

#include <cmath>

#include "engine/Engine.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "kit/PlaySettings.h"
#include "kit/WorldPose.h"
#include "shooter/EnemyHealth.h"
#include "shooter/NpcWeapon.h"
#include "shooter/PlayerVitals.h"
#include "shooter/SoundMute.h"

namespace shooter {

using engine::Vec3;

ENGINE_REFLECT(NpcBehaviour) {
    r.field("sightRange", &NpcBehaviour::sightRange).field("turnSpeed", &NpcBehaviour::turnSpeed);
    r.field("eyeHeight", &NpcBehaviour::eyeHeight);
    r.method("Alert", &NpcBehaviour::Alert);
}

namespace {
constexpr float kLookInterval = 0.25f;  // how often it looks for the player, game seconds
using engine::kRadToDeg;
}  // namespace

engine::GameObject& NpcBehaviour::body() const {
    if (body_) return *body_;  // an ancestor (or its own object): it lives as long as this
    engine::GameObject* o = &gameObject();
    while (o->parent() && !o->GetComponent<EnemyHealth>())
        o = o->parent();
    body_ = o;
    return *o;
}

void NpcBehaviour::Start() {
    SoundMute::apply(gameObject(), SoundMute::world());
    health_ = body().GetComponent<EnemyHealth>();
    weapon_ = body().GetComponentInChildren<NpcWeapon>();
}

void NpcBehaviour::Alert() {
    if (dead_ || alerted_) return;
    alerted_ = true;
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot("npc_alert");
}

void NpcBehaviour::OnDeath() {
    dead_ = true;
    alerted_ = false;
}

void NpcBehaviour::Update() {
    if (dead_ || !kit::PlaySettings::current().npcAttack)
        return;  // NPCs that may not fight stand still
    auto player = PlayerVitals::instance.lock();
    if (!player || player->dead() || !player->isLive()) return;
    if (!alerted_) {
        lookTimer_ -= engine::time().deltaTime;
        if (lookTimer_ > 0) return;
        lookTimer_ = kLookInterval;
        if (seesPlayer()) Alert();
        if (!alerted_) return;
    }
    Vec3 target = player->aimOrigin();
    engine::GameObject& b = body();
    // Turning changes where the body faces, not where it stands.
    kit::WorldPose pose = kit::WorldPose::of(b);
    faceTarget(b, pose, target);
    if (weapon_) {
        Vec3 eye = pose.position + Vec3{0, eyeHeight, 0};
        weapon_->TryShoot(eye, b);
    }
}

bool NpcBehaviour::seesPlayer() const {
    Vec3 eye = body().position() + Vec3{0, eyeHeight, 0};
    Vec3 toPlayer = PlayerVitals::instance->aimOrigin() - eye;
    float distance = toPlayer.length();
    if (distance > sightRange) return false;
    kit::RayHit hit;
    return !kit::Physics::Raycast(eye, toPlayer, distance, kit::layers::SightBlockers, hit);
}

void NpcBehaviour::faceTarget(engine::GameObject& b, const kit::WorldPose& pose,
                              const Vec3& target) {
    Vec3 to = target - pose.position;
    if (std::fabs(to.x) + std::fabs(to.z) < 1e-4f) return;
    float want = std::atan2(to.x, to.z) * kRadToDeg;
    float have = pose.rotation.yawDegrees();
    float diff = want - have;
    while (diff > 180)
        diff -= 360;
    while (diff < -180)
        diff += 360;
    float maxStep = turnSpeed * engine::time().deltaTime;
    float step = std::fabs(diff) <= maxStep ? diff : (diff > 0 ? maxStep : -maxStep);
    if (step == 0) return;
    b.rotateLocalY(step);
    kit::Physics::markMoved(b);
}

}  // namespace shooter
