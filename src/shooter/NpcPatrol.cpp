#include "shooter/NpcPatrol.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "kit/BoxCollider.h"
#include "kit/Physics.h"
#include "kit/PlaySettings.h"
#include "shooter/EnemyHealth.h"
#include "shooter/HitZone.h"
#include "shooter/NpcBehaviour.h"

namespace shooter {

using engine::Vec3;

ENGINE_REFLECT(NpcPatrol) {
    r.array("beat", &NpcPatrol::beat).field("cover", &NpcPatrol::cover);
    r.field("walkSpeed", &NpcPatrol::walkSpeed).field("pause", &NpcPatrol::pause);
    r.field("turnSpeed", &NpcPatrol::turnSpeed).field("crouchSpeed", &NpcPatrol::crouchSpeed);
}

namespace {
using engine::kRadToDeg;
constexpr float kShortestBeat = 0.05f;  // metres; a shorter beat is no beat
}  // namespace

void NpcPatrol::Start() {
    engine::GameObject& body = gameObject();
    home_ = body.localPosition;
    health_ = body.GetComponent<EnemyHealth>();
    mind_ = body.GetComponentInChildren<NpcBehaviour>();
    for (const auto& child : body.children()) {
        if (!child->GetComponent<HitZone>()) continue;
        auto* box = child->GetComponent<kit::BoxCollider>();
        float height = box ? box->size[1] * child->localScale.y : 0.0f;
        zones_.push_back({child.get(), child->localPosition, child->localScale, height});
    }
}

void NpcPatrol::Update() {
    if (!kit::PlaySettings::current().npcAttack) {
        walking_ = false;
        return;  // NPCs that may not fight stand where they are
    }
    if (health_ && health_->dead()) {
        walking_ = false;
        return;
    }
    engine::GameObject& body = gameObject();
    bool alerted = mind_ && mind_->alerted();
    walk(body, alerted);
    bool home = along_ <= 0;
    crouchTo(body, alerted && cover && home ? 1.0f : 0.0f);
}

void NpcPatrol::walk(engine::GameObject& body, bool alerted) {
    Vec3 way{beat[0], beat[1], beat[2]};
    float length = way.length();
    walking_ = false;
    if (length < kShortestBeat) return;
    float dt = engine::time().deltaTime;
    if (alerted) {
        target_ = 0;  // back to its post (and its cover)
    } else if (along_ == target_) {
        waited_ += dt;
        if (waited_ < pause) return;
        waited_ = 0;
        target_ = target_ > 0.5f ? 0.0f : 1.0f;
    }
    if (along_ == target_) return;
    float step = walkSpeed * dt / length;
    float before = along_;
    along_ = target_ > along_ ? std::min(target_, along_ + step) : std::max(target_, along_ - step);
    walking_ = along_ != before;
    if (!walking_) return;
    body.localPosition = home_ + way * along_;
    if (!alerted) faceWay(body, target_ > 0.5f ? way : way * -1.0f);  // a fighter faces the player
    kit::Physics::markMoved(body);
}

void NpcPatrol::faceWay(engine::GameObject& body, const Vec3& way) {
    float want = std::atan2(way.x, way.z) * kRadToDeg;
    float diff = want - body.rotation().yawDegrees();
    while (diff > 180)
        diff -= 360;
    while (diff < -180)
        diff += 360;
    float maxStep = turnSpeed * engine::time().deltaTime;
    float turn = std::clamp(diff, -maxStep, maxStep);
    if (turn != 0) body.rotateLocalY(turn);
}

void NpcPatrol::crouchTo(engine::GameObject& body, float want) {
    if (crouch_ == want) return;
    float step = crouchSpeed * engine::time().deltaTime;
    crouch_ = want > crouch_ ? std::min(want, crouch_ + step) : std::max(want, crouch_ - step);
    placeZones();
    kit::Physics::markMoved(body);
}

void NpcPatrol::placeZones() {
    float drop = crouchDrop();
    for (const Zone& zone : zones_) {
        if (zone.height <= 0) {
            zone.object->localPosition = zone.position - Vec3{0, drop, 0};
            continue;
        }
        // The body's box keeps its top with the shoulders and its foot on the ground.
        float kept = std::max(0.1f, zone.height - drop) / zone.height;
        zone.object->localPosition = zone.position - Vec3{0, drop / 2, 0};
        zone.object->localScale = {zone.scale.x, zone.scale.y * kept, zone.scale.z};
    }
}

}  // namespace shooter
