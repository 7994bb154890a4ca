/*
 * Runs a soldier's senses and what he does once he knows of the player. Update looks for the
 * player at intervals and feeds awareness_ until that leads to Alert; shots, falls and blasts come
 * in through event handlers that call Alert directly. After that Update turns the body and fires,
 * as far as legs_ allows. Minds reach each other through the list in minds(), which OnEnable adds
 * to and OnDisable and OnDestroy take from.
 */
#include "shooter/NpcBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "kit/PlaySettings.h"
#include "kit/WorldPose.h"
#include "shooter/EnemyHealth.h"
#include "shooter/NpcPatrol.h"
#include "shooter/NpcWeapon.h"
#include "shooter/PlayerVitals.h"
#include "shooter/ShooterEvents.h"
#include "shooter/SoundMute.h"

namespace shooter {

using engine::Vec3;

ENGINE_REFLECT(NpcBehaviour) {
    r.field("sightRange", &NpcBehaviour::sightRange).field("turnSpeed", &NpcBehaviour::turnSpeed);
    r.field("eyeHeight", &NpcBehaviour::eyeHeight);
    r.method("Alert", &NpcBehaviour::Alert);
    r.method("Shout", &NpcBehaviour::Shout);
}

namespace {
constexpr float kLookInterval = 0.25f;  // how often it looks for the player, game seconds
using engine::kDegToRad;
using engine::kRadToDeg;

// The minds of the soldiers in play, for a shout to reach those near.
std::vector<NpcBehaviour*>& minds() {
    static std::vector<NpcBehaviour*> all;
    return all;
}
}  // namespace

const std::vector<NpcBehaviour*>& NpcBehaviour::inPlay() {
    return minds();
}

// Climbs from its own object to the nearest one with an EnemyHealth, or to the topmost if there is
// none. The result is kept, so a later change of parent goes unnoticed.
engine::GameObject& NpcBehaviour::body() const {
    if (body_) return *body_;  // an ancestor (or its own object): it lives as long as this
    engine::GameObject* o = &gameObject();
    while (o->parent() && !o->GetComponent<EnemyHealth>())
        o = o->parent();
    body_ = o;
    return *o;
}

void NpcBehaviour::OnEnable() {
    if (std::find(minds().begin(), minds().end(), this) == minds().end()) minds().push_back(this);
}

void NpcBehaviour::OnDisable() {
    std::erase(minds(), this);
}

void NpcBehaviour::OnDestroy() {
    // Does nothing if OnDisable has already taken this mind out; a pointer left in the list would
    // dangle.
    std::erase(minds(), this);
}

void NpcBehaviour::Start() {
    SoundMute::apply(gameObject(), SoundMute::world());
    health_ = body().GetComponent<EnemyHealth>();
    weapon_ = body().GetComponentInChildren<NpcWeapon>();
    legs_ = body().GetComponent<NpcPatrol>();
    auto& events = engine::world().events();
    hearing_.push_back(events.subscribe<ShotFired>([this](const ShotFired& s) { hearShot(s); }));
    hearing_.push_back(events.subscribe<EnemyKilled>([this](const EnemyKilled& k) { seeFall(k); }));
    hearing_.push_back(events.subscribe<Explosion>([this](const Explosion& e) { hearBlast(e); }));
}

// Only while NPCs fight, and only a living mind in play, takes notice of anything.
bool NpcBehaviour::fighting() const {
    return !dead_ && kit::PlaySettings::current().npcAttack && isLive();
}

void NpcBehaviour::Alert() {
    if (dead_ || alerted_) return;
    alerted_ = true;
    alertedAt_ = engine::time().time;
    awareness_.alert();
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot("npc_alert");
    // The delay makes an alarm pass from soldier to soldier 0.8 s at a time. Shout checks
    // fighting() again, because he may die in the meantime.
    if (fighting()) Invoke("Shout", kShoutDelay);
}

// His shout reaches the comrades near him, who shout in their turn.
void NpcBehaviour::Shout() {
    if (fighting()) alertThoseWithin(kShoutReach);
}

void NpcBehaviour::alertThoseWithin(float reach) {
    Vec3 at = body().position();
    std::vector<NpcBehaviour*> heard;
    for (NpcBehaviour* other : minds())
        if (!other->alerted_ && other != this && other->fighting() &&
            (other->body().position() - at).length() <= reach)
            heard.push_back(other);
    // They are alerted only once the walk over minds() is done, so nothing Alert sets off can
    // change the list under that loop.
    for (NpcBehaviour* other : heard)
        other->Alert();
}

void NpcBehaviour::OnDeath() {
    dead_ = true;
    alerted_ = false;
}

bool NpcBehaviour::noticing() const {
    return !alerted_ && glimpsedAt_ >= 0 && engine::time().time - glimpsedAt_ < kNoticeSeconds;
}

void NpcBehaviour::Update() {
    if (dead_ || !kit::PlaySettings::current().npcAttack)
        return;  // NPCs that may not fight stand still
    auto player = PlayerVitals::instance.lock();
    if (!player || player->dead() || !player->isLive()) return;
    if (!alerted_) {
        lookForPlayer();
        if (noticing()) faceTarget(body(), kit::WorldPose::of(body()), player->aimOrigin());
        // A look that has just alerted him lets this same frame go on to turning and firing.
        if (!alerted_) return;
    }
    if (legs_ && !legs_->mayTurnToPlayer()) return;
    Vec3 target = player->aimOrigin();
    engine::GameObject& b = body();
    // Turning changes where the body faces, not where it stands.
    kit::WorldPose pose = kit::WorldPose::of(b);
    faceTarget(b, pose, target);
    if (weapon_ && (!legs_ || legs_->mayFire())) {
        Vec3 from = pose.position + Vec3{0, eyeHeight - (legs_ ? legs_->crouchDrop() : 0), 0};
        // Comparing the count before and after shows whether TryShoot really fired, since only a
        // shot is to alert others.
        int32_t fired = weapon_->shotsFired();
        weapon_->TryShoot(from, b);
        if (weapon_->shotsFired() != fired) alertThoseWithin(kOwnShotHeard);
    }
}

void NpcBehaviour::lookForPlayer() {
    if (!watching_) {
        watching_ = true;
        if (legs_ && legs_->activity == NpcPatrol::Activity::Watch) awareness_.prime(kWatchStart);
    }
    lookTimer_ -= engine::time().deltaTime;
    if (lookTimer_ > 0) return;
    lookTimer_ = kLookInterval;
    float distance = 0;
    bool seen = seesPlayer(distance);
    if (seen) glimpsedAt_ = engine::time().time;
    float keenness = legs_ ? legs_->keenness() : 1.0f;
    awareness_.look(seen, distance, sightRange, keenness, kLookInterval);
    if (awareness_.state() == kit::Awareness::State::Alerted) Alert();
}

Vec3 NpcBehaviour::eye() const {
    float drop = legs_ ? legs_->crouchDrop() : 0;
    return body().position() + Vec3{0, eyeHeight - drop, 0};
}

// Compares headings only: with y dropped, height makes no difference. The dot product over the
// lengths is the cosine of the angle between them, and a half angle of 60 sets the limit at 0.5: a
// point 45 degrees off gives 0.71 and is in view, one 70 degrees off gives 0.34 and is not.
bool NpcBehaviour::inView(const Vec3& point, float halfAngle) const {
    Vec3 to = point - eye();
    to.y = 0;
    Vec3 ahead = body().forward();
    ahead.y = 0;
    float lengths = to.length() * ahead.length();
    // A point straight above or below has no heading; it counts as in view, and a division by zero
    // is avoided.
    if (lengths < 1e-6f) return true;
    return to.dot(ahead) / lengths >= std::cos(halfAngle * kDegToRad);
}

bool NpcBehaviour::clearLine(const Vec3& from, const Vec3& to) const {
    Vec3 way = to - from;
    kit::RayHit hit;
    return !kit::Physics::Raycast(from, way, way.length(), kit::layers::SightBlockers, hit);
}

// Needs a player to exist, which Update has checked. The ray comes last, after range and cone have
// ruled out what they can.
bool NpcBehaviour::seesPlayer(float& distance) const {
    Vec3 target = PlayerVitals::instance->aimOrigin();
    Vec3 from = eye();
    distance = (target - from).length();
    if (distance > sightRange) return false;
    float cone = legs_ ? legs_->viewHalfAngle() : kViewHalfAngle;
    return inView(target, cone) && clearLine(from, target);
}

void NpcBehaviour::hearShot(const ShotFired& shot) {
    if (alerted_ || !fighting()) return;
    Vec3 head = eye();
    if ((head - shot.origin).length() <= shot.heardWithin) {
        Alert();
        return;
    }
    // A bullet that passes close by is heard whatever the gun.
    Vec3 way = shot.direction.normalized();
    // Metres along the bullet's path to the point nearest his head; zero or less means he is not
    // ahead of the muzzle. With his head 30 m ahead and 1.5 m aside, `nearest` lies 30 m out and
    // the gap of 1.5 m is within kNearMissReach.
    float along = (head - shot.origin).dot(way);
    if (along <= 0) return;
    Vec3 nearest = shot.origin + way * along;
    if ((head - nearest).length() > kNearMissReach) return;
    if (clearLine(shot.origin, nearest)) Alert();  // the level's shapes did not stop it first
}

void NpcBehaviour::seeFall(const EnemyKilled& killed) {
    if (alerted_ || !fighting()) return;
    Vec3 from = eye();
    if ((killed.position - from).length() > sightRange) return;
    float cone = legs_ ? legs_->viewHalfAngle() : kViewHalfAngle;
    if (inView(killed.position, cone) && clearLine(from, killed.position)) Alert();
}

// There is no clearLine test here: walls do not muffle a blast.
void NpcBehaviour::hearBlast(const Explosion& blast) {
    if (alerted_ || !fighting()) return;
    if ((eye() - blast.centre).length() <= kBlastHeard) Alert();
}

void NpcBehaviour::faceTarget(engine::GameObject& b, const kit::WorldPose& pose,
                              const Vec3& target) {
    Vec3 to = target - pose.position;
    if (std::fabs(to.x) + std::fabs(to.z) < 1e-4f) return;
    // Yaw is 0 along +z and 90 along +x, hence x before z.
    float want = std::atan2(to.x, to.z) * kRadToDeg;
    float have = pose.rotation.yawDegrees();
    float diff = want - have;
    // Takes the short way round: wanting 170 from -170 gives 340, which becomes -20.
    while (diff > 180)
        diff -= 360;
    while (diff < -180)
        diff += 360;
    // At 180 degrees a second, a frame of 0.05 s turns him 9 degrees at most.
    float maxStep = turnSpeed * engine::time().deltaTime;
    float step = std::fabs(diff) <= maxStep ? diff : (diff > 0 ? maxStep : -maxStep);
    if (step == 0) return;
    b.rotateLocalY(step);
    kit::Physics::markMoved(b);
}

}  // namespace shooter
