#include "shooter/NpcPatrol.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "kit/BoxCollider.h"
#include "kit/CoverPoint.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "kit/PlaySettings.h"
#include "kit/WalkPlanner.h"
#include "shooter/EnemyHealth.h"
#include "shooter/HitZone.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcWeapon.h"
#include "shooter/PlayerVitals.h"

namespace shooter {

using engine::Vec3;

ENGINE_REFLECT(NpcPatrol) {
    r.array("beat", &NpcPatrol::beat).field("cover", &NpcPatrol::cover);
    r.enumField("activity", &NpcPatrol::activity,
                {"stand", "patrol", "look", "talk", "lean", "smoke", "watch"});
    r.field("turn", &NpcPatrol::turn).field("inOpen", &NpcPatrol::inOpen);
    r.array("entry", &NpcPatrol::entry);
    r.field("walkSpeed", &NpcPatrol::walkSpeed).field("pause", &NpcPatrol::pause);
    r.field("runSpeed", &NpcPatrol::runSpeed);
    r.field("turnSpeed", &NpcPatrol::turnSpeed).field("crouchSpeed", &NpcPatrol::crouchSpeed);
}

namespace {
using engine::kRadToDeg;
constexpr float kShortestBeat = 0.05f;  // metres; a shorter beat is no beat
constexpr float kArrived = 0.05f;       // metres from where he runs to: there
constexpr float kKnee = 0.5f;           // below the body's centre, what a run must clear
constexpr float kSettled = 0.02f;       // metres from the stance's depth: in it

float wrapDegrees(float angle) {
    while (angle > 180)
        angle -= 360;
    while (angle < -180)
        angle += 360;
    return angle;
}

Vec3 level(Vec3 v) {
    v.y = 0;
    return v;
}
}  // namespace

float NpcPatrol::keennessOf(Activity activity) {
    switch (activity) {
        case Activity::Watch:
            return 1.6f;  // a sentry is there to see
        case Activity::Talk:
        case Activity::Smoke:
            return 0.6f;  // their minds are elsewhere
        default:
            return 1.0f;
    }
}

float NpcPatrol::viewHalfAngleOf(Activity activity) {
    return activity == Activity::Watch ? 80.0f : NpcBehaviour::kViewHalfAngle;
}

NpcPatrol::Stance NpcPatrol::stance() const {
    if (mode_ == Mode::Peeking) return Stance::Peeking;
    return drop_ > kSettled ? Stance::Crouched : Stance::Standing;
}

const kit::CoverPoint* NpcPatrol::coverPoint() const {
    return kit::CoverPoint::stillLive(cover_) ? cover_ : nullptr;
}

NpcPatrol::Posture NpcPatrol::posture() const {
    Posture p;
    p.stance = stance();
    p.gait = gait_;
    p.activity = activity;
    p.crouch = drop_;
    p.aiming = mind_ && mind_->alerted() && mayFire() && mayTurnToPlayer();
    if (!health_) return p;
    const EnemyHealth::Blow& blow = health_->lastBlow();
    p.hitFrom = blow.direction;
    p.fallen = health_->dead();
    if (p.fallen) {
        p.fallDirection = blow.direction;
        return p;
    }
    double since = engine::time().time - blow.at;
    if (blow.at >= 0 && since < kHitReactionSeconds)
        p.hitReaction = static_cast<float>(1 - since / kHitReactionSeconds);
    return p;
}

bool NpcPatrol::mayTurnToPlayer() const {
    return mode_ == Mode::Open || mode_ == Mode::Peeking || mode_ == Mode::Unaware;
}

bool NpcPatrol::mayFire() const {
    if (mode_ == Mode::Peeking) return std::fabs(drop_ - kPeekDrop) <= kSettled;
    return mode_ == Mode::Open || mode_ == Mode::Unaware;
}

void NpcPatrol::Start() {
    engine::GameObject& body = gameObject();
    home_ = body.localPosition;
    homeYaw_ = body.localRotation.yawDegrees();
    health_ = body.GetComponent<EnemyHealth>();
    mind_ = body.GetComponentInChildren<NpcBehaviour>();
    for (const auto& child : body.children()) {
        if (!child->GetComponent<HitZone>()) continue;
        auto* box = child->GetComponent<kit::BoxCollider>();
        float height = box ? box->size[1] * child->localScale.y : 0.0f;
        zones_.push_back({child.get(), child->localPosition, child->localScale, height});
    }
}

void NpcPatrol::OnDisable() {
    leaveCover();
}

void NpcPatrol::Update() {
    bool fights = kit::PlaySettings::current().npcAttack;
    if (firstStep_) {
        // Only a soldier who comes into a fight already going comes in by his entry.
        firstStep_ = false;
        cameInFighting_ = fights;
    }
    if (!fights) {
        gait_ = Gait::Still;
        return;  // NPCs that may not fight stand where they are
    }
    if (health_ && health_->dead()) {
        gait_ = Gait::Still;
        leaveCover();
        return;
    }
    engine::GameObject& body = gameObject();
    if (!begun_) beginFight(body);
    if (mode_ == Mode::Arriving) {
        arrive(body);
        return;
    }
    if (mode_ == Mode::Unaware && !(mind_ && mind_->alerted())) {
        whileUnaware(body);
        return;
    }
    fight(body);
}

void NpcPatrol::beginFight(engine::GameObject& body) {
    begun_ = true;
    Vec3 way{entry[0], entry[1], entry[2]};
    // Sent in against the player: with no player in the fight he is simply at his post.
    auto player = PlayerVitals::instance.lock();
    bool against = player && player->isLive();
    if (cameInFighting_ && against && way.length() >= kShortestBeat) {
        body.localPosition = home_ + way;
        kit::Physics::markMoved(body);
        mode_ = Mode::Arriving;
        setOut(body, home_);
        return;
    }
    if (turn != 0) {
        body.rotateLocalY(turn);
        kit::Physics::markMoved(body);
    }
}

void NpcPatrol::whileUnaware(engine::GameObject& body) {
    if (mind_ && mind_->noticing()) {
        gait_ = Gait::Still;  // he stops to look where he saw something; the mind turns him
        return;
    }
    Vec3 way{beat[0], beat[1], beat[2]};
    bool walks = (activity == Activity::Patrol || activity == Activity::Stand) &&
                 way.length() >= kShortestBeat;
    if (walks) {
        walk(body, false);
        if (gait_ == Gait::Still && activity == Activity::Patrol) lookRound(body);
    } else if (activity == Activity::Look) {
        lookRound(body);
    }
}

// A look round, there and back about the way he stood.
void NpcPatrol::lookRound(engine::GameObject& body) {
    looked_ += engine::time().deltaTime;
    float phase = std::sin(looked_ * 2 * engine::kPi / kLookPeriod);
    faceYaw(body, homeYaw_ + turn + kLookSweep * phase);
}

// Reinforcements come in alerted: the fight is why they were sent.
void NpcPatrol::arrive(engine::GameObject& body) {
    if (!runOn(body)) return;
    mode_ = Mode::Unaware;
    if (mind_) mind_->Alert();
    fight(body);
}

void NpcPatrol::fight(engine::GameObject& body) {
    if (mode_ == Mode::Unaware) mode_ = Mode::Open;
    // Cover is cover from the player: with no player in the fight there is none to seek.
    auto player = PlayerVitals::instance.lock();
    if (mode_ == Mode::Open && !sought_ && !inOpen && player && player->isLive()) {
        sought_ = true;
        if (seekCover(body, nullptr)) mode_ = Mode::Running;
    }
    switch (mode_) {
        case Mode::Open: {
            walk(body, true);
            bool home = along_ <= 0;
            crouchTo(body, cover && home ? kCrouchDrop : 0.0f);
            return;
        }
        case Mode::Running:
            if (!kit::CoverPoint::stillLive(cover_)) {
                cover_ = nullptr;
                mode_ = Mode::Open;
                return;
            }
            crouchTo(body, 0);
            if (runOn(body)) {
                mode_ = Mode::Ducked;
                timer_ = engine::world().random().range(kDuckShortest, kDuckLongest);
            }
            return;
        default:
            keepCover(body);
            return;
    }
}

// Ducked, then up to peek and fire, then down again; after a few peeks perhaps on to
// other cover.
void NpcPatrol::keepCover(engine::GameObject& body) {
    if (!kit::CoverPoint::stillLive(cover_)) {
        cover_ = nullptr;
        mode_ = Mode::Open;
        return;
    }
    timer_ -= engine::time().deltaTime;
    engine::Random& random = engine::world().random();
    if (mode_ == Mode::Ducked) {
        faceWay(body, cover_->facing());  // peeking, the mind turns him to the player
        kit::Physics::markMoved(body);
        crouchTo(body, kDuckDrop);
        if (timer_ > 0) return;
        mode_ = Mode::Peeking;
        timer_ = kPeekSeconds;
        if (auto* gun = body.GetComponentInChildren<NpcWeapon>()) gun->StartBurst();
        return;
    }
    crouchTo(body, kPeekDrop);
    if (timer_ > 0) return;
    mode_ = Mode::Ducked;
    timer_ = random.range(kDuckShortest, kDuckLongest);
    if (++peeks_ < kPeeksBeforeMoving) return;
    peeks_ = 0;
    if (random.value() >= kMoveOnChance) return;
    kit::CoverPoint* from = cover_;
    if (seekCover(body, from)) {
        from->leave(this);
        mode_ = Mode::Running;
    }
}

// The nearest free cover point within reach that faces the player, on his own height, with
// a run there: straight where nothing is in the way, else round it if that is no longer
// than his reach. Sought once when first alerted, then only to move on.
bool NpcPatrol::seekCover(engine::GameObject& body, const kit::CoverPoint* besides) {
    auto player = PlayerVitals::instance.lock();
    if (!player) return false;
    Vec3 here = body.position();
    Vec3 playerAt = player->aimOrigin();
    std::vector<std::pair<float, kit::CoverPoint*>> near;
    for (kit::CoverPoint* point : kit::CoverPoint::live()) {
        if (point == besides || point->taken()) continue;
        Vec3 at = point->gameObject().position();
        if (std::fabs(at.y - here.y) > kCoverClimb) continue;
        float distance = (at - here).length();
        if (distance >= kCoverReach) continue;
        Vec3 toPlayer = level(playerAt - at).normalized();
        if (toPlayer.dot(point->facing()) < kCoverFacing) continue;
        near.push_back({distance, point});
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int routesLeft = kCoverRoutesTried;
    for (auto [distance, point] : near) {
        Vec3 at = point->gameObject().position();
        Vec3 knee{0, -kKnee, 0};
        Vec3 run = at - here;
        kit::RayHit hit;
        bool straight =
            run.length() <= 0 ||
            !kit::Physics::Raycast(here + knee, run, run.length(), kit::layers::SightBlockers, hit);
        if (straight) {
            setOut(body, localOf(at));
        } else if (routesLeft-- <= 0 || !setOutWithin(body, localOf(at), kCoverReach)) {
            continue;
        }
        point->take(this);
        cover_ = point;
        return true;
    }
    return false;
}

void NpcPatrol::leaveCover() {
    if (kit::CoverPoint::stillLive(cover_)) cover_->leave(this);
    cover_ = nullptr;
}

// Works out the run to `to` (as his position is) from where he stands; a run that must go
// round and finds no way goes straight, as runs went before there were routes.
void NpcPatrol::setOut(engine::GameObject& body, const Vec3& to) {
    follow(kit::WalkPlanner::plan(body.position(), worldOf(to)), to);
}

// As setOut, only if a way is found no longer than `reach`.
bool NpcPatrol::setOutWithin(engine::GameObject& body, const Vec3& to, float reach) {
    kit::WalkPlanner::Plan plan = kit::WalkPlanner::plan(body.position(), worldOf(to));
    if (!plan.found || plan.length > reach) return false;
    follow(plan, to);
    return true;
}

void NpcPatrol::follow(const kit::WalkPlanner::Plan& plan, const Vec3& to) {
    route_.clear();
    for (size_t i = 0; i + 1 < plan.points.size(); ++i)
        route_.push_back(localOf(plan.points[i]));
    route_.push_back(to);  // exactly where he was sent
    leg_ = 0;
}

// A step along the route he set out on; true once at its end.
bool NpcPatrol::runOn(engine::GameObject& body) {
    if (route_.empty()) return true;
    if (!runTo(body, route_[leg_])) return false;
    if (leg_ + 1 < route_.size()) {
        ++leg_;  // round the corner: on to the next next frame
        gait_ = Gait::Run;
        return false;
    }
    route_.clear();
    leg_ = 0;
    return true;
}

// A step of the run; true once there.
bool NpcPatrol::runTo(engine::GameObject& body, const Vec3& to) {
    Vec3 way = to - body.localPosition;
    float left = way.length();
    float step = runSpeed * engine::time().deltaTime;
    if (left <= std::max(step, kArrived)) {
        body.localPosition = to;
        gait_ = Gait::Still;
        kit::Physics::markMoved(body);
        return true;
    }
    body.localPosition = body.localPosition + way * (step / left);
    gait_ = step > 0 ? Gait::Run : Gait::Still;
    if (level(way).length() > 1e-4f) faceWay(body, level(way));
    kit::Physics::markMoved(body);
    return false;
}

void NpcPatrol::walk(engine::GameObject& body, bool alerted) {
    Vec3 way{beat[0], beat[1], beat[2]};
    float length = way.length();
    gait_ = Gait::Still;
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
    if (along_ == before) return;
    gait_ = Gait::Walk;
    body.localPosition = home_ + way * along_;
    if (!alerted) faceWay(body, target_ > 0.5f ? way : way * -1.0f);  // a fighter faces the player
    kit::Physics::markMoved(body);
}

void NpcPatrol::faceWay(engine::GameObject& body, const Vec3& way) {
    faceYaw(body, std::atan2(way.x, way.z) * kRadToDeg);
}

void NpcPatrol::faceYaw(engine::GameObject& body, float want) {
    float diff = wrapDegrees(want - body.rotation().yawDegrees());
    float maxStep = turnSpeed * engine::time().deltaTime;
    float turnNow = std::clamp(diff, -maxStep, maxStep);
    if (turnNow != 0) body.rotateLocalY(turnNow);
}

void NpcPatrol::crouchTo(engine::GameObject& body, float want) {
    if (drop_ == want) return;
    float step = crouchSpeed * kCrouchDrop * engine::time().deltaTime;
    drop_ = want > drop_ ? std::min(want, drop_ + step) : std::max(want, drop_ - step);
    placeZones();
    kit::Physics::markMoved(body);
}

void NpcPatrol::placeZones() {
    for (const Zone& zone : zones_) {
        if (zone.height <= 0) {
            zone.object->localPosition = zone.position - Vec3{0, drop_, 0};
            continue;
        }
        // The body's box keeps its top with the shoulders and its foot on the ground.
        float kept = std::max(0.1f, zone.height - drop_) / zone.height;
        zone.object->localPosition = zone.position - Vec3{0, drop_ / 2, 0};
        zone.object->localScale = {zone.scale.x, zone.scale.y * kept, zone.scale.z};
    }
}

Vec3 NpcPatrol::worldOf(const Vec3& local) const {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) return local;
    return parent->position() + parent->rotation().rotate(local);
}

Vec3 NpcPatrol::localOf(const Vec3& world) const {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) return world;
    return parent->rotation().conjugate().rotate(world - parent->position());
}

}  // namespace shooter
