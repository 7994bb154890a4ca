#include "session/KillCam.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/GameManager.h"
#include "level/KillTargets.h"
#include "shooter/PlayerVitals.h"
#include "shooter/ShooterEvents.h"
#include "state/PrefKeys.h"

namespace session {

namespace {

using engine::kRadToDeg;
// The chase: this far behind the bullet, a little above and to the side of its line.
constexpr float kChaseBack = 1.1f;
constexpr float kChaseUp = 0.14f;
constexpr float kChaseSide = 0.22f;
constexpr float kLookAhead = 12;  // metres down the line the chase looks
// On the target: the view swings round it and draws back as it falls.
constexpr float kHoldSwingDegrees = 35;
constexpr float kHoldDrawBack = 2.6f;  // of the distance at the end of the flight
constexpr float kHoldRise = 0.6f;      // metres
constexpr float kFlightFieldOfView = 50;
constexpr float kHoldFieldOfView = 42;
// A shot counts as the killing one when it struck this near where the enemy stands.
constexpr float kSameTarget = 3.0f;
const engine::Vec3 kUp{0, 1, 0};
const engine::Vec3 kChest{0, 0.3f, 0};  // where a kill without a shot is looked at

engine::Quat looking(const engine::Vec3& way) {
    engine::Vec3 w = way.normalized();
    return engine::Quat::euler(-std::asin(std::clamp(w.y, -1.0f, 1.0f)) * kRadToDeg,
                               std::atan2(w.x, w.z) * kRadToDeg, 0);
}

// Reached the level's target with this kill: the kill that starts the win.
bool levelJustWon() {
    auto level = level::GameManager::instance.lock();
    if (!level) return false;
    int32_t index = engine::prefs().GetInt(state::keys::Level);
    if (index < 0 || index >= static_cast<int32_t>(level::kKillTargets.size())) return false;
    return level->enemyKilled == level::kKillTargets[static_cast<size_t>(index)];
}

// The win (or a loss) has put its panel up over the level, or there is no level.
bool endPanelUp() {
    auto level = level::GameManager::instance.lock();
    if (!level) return true;
    for (const auto* panel : {&level->WinPanel, &level->LosePanel})
        if (auto object = panel->lock(); object && object->activeInHierarchy()) return true;
    return false;
}

}  // namespace

void KillCam::subscribe(engine::EventChannel& events) {
    subscriptions_.push_back(events.subscribe<shooter::ShotFired>(
        [this](const shooter::ShotFired& shot) { onShot(shot.origin, shot.direction); }));
    subscriptions_.push_back(
        events.subscribe<shooter::ShotHit>([this](const shooter::ShotHit& hit) {
            haveHit_ = true;
            hitPoint_ = hit.point;
        }));
    subscriptions_.push_back(events.subscribe<shooter::EnemyKilled>(
        [this](const shooter::EnemyKilled& kill) { onKill(kill.position, kill.counted); }));
}

void KillCam::unsubscribe() {
    subscriptions_.clear();
    running_ = false;
}

void KillCam::onSceneChange() {
    running_ = false;
    shownThisLevel_ = false;
    haveShot_ = haveHit_ = false;
}

void KillCam::onShot(const engine::Vec3& origin, const engine::Vec3& direction) {
    haveShot_ = true;
    haveHit_ = false;  // a hit belongs to the shot before it
    shotOrigin_ = origin;
    shotDirection_ = direction;
}

void KillCam::onKill(const engine::Vec3& enemyAt, bool counted) {
    if (!counted || shownThisLevel_ || !levelJustWon()) return;
    engine::Vec3 to = enemyAt + kChest;
    engine::Vec3 from = to - engine::Vec3{0, 0, 20};
    if (auto player = shooter::PlayerVitals::instance.lock())
        if (auto eye = player->mainCamera.lock()) from = eye->gameObject().position();
    // The shot that struck this enemy is the bullet followed, from where it left the gun.
    if (haveShot_ && haveHit_ && (hitPoint_ - enemyAt).length() < kSameTarget) {
        from = shotOrigin_;
        to = hitPoint_;
    }
    start(from, to, enemyAt);
}

void KillCam::start(const engine::Vec3& from, const engine::Vec3& to, const engine::Vec3& target) {
    target_ = target;
    shownThisLevel_ = true;
    running_ = true;
    age_ = 0;
    from_ = from;
    to_ = to;
    if ((to_ - from_).length() < 0.5f) from_ = to_ - engine::Vec3{0, 0, 0.5f};
    ++started_;
}

void KillCam::advance(double realSeconds) {
    if (!running_) return;
    age_ += std::max(realSeconds, 0.0);
    if (age_ < kLength) return;
    if (age_ < kLength + kMostHandOver && !endPanelUp()) return;
    running_ = false;
    ++ended_;
}

void KillCam::skip() {
    if (!running_) return;
    running_ = false;
    ++skipped_;
    ++ended_;
}

float KillCam::progress() const {
    return static_cast<float>(std::clamp(age_ / kLength, 0.0, 1.0));
}

float KillCam::travelled() const {
    // Quick off the muzzle, slowing as it nears the target so the strike can be seen.
    auto u = static_cast<float>(std::clamp(age_ / kFlightSeconds, 0.0, 1.0));
    return u * (1.5f - 0.5f * u);
}

float KillCam::targetFall() const {
    auto f = static_cast<float>(std::clamp((age_ - kFlightSeconds) / kFallSeconds, 0.0, 1.0));
    return f * f;  // it goes over slowly, then all at once
}

bool KillCam::bulletFlying() const {
    return running_ && age_ < kFlightSeconds;
}

engine::Vec3 KillCam::bullet() const {
    return from_ + (to_ - from_) * travelled();
}

KillCam::View KillCam::flightView(float travel) const {
    engine::Vec3 way = (to_ - from_).normalized();
    engine::Vec3 side = kUp.cross(way).normalized();
    if (side.length() < 0.5f) side = {1, 0, 0};  // a shot straight up or down
    engine::Vec3 at = from_ + (to_ - from_) * travel;
    View view;
    view.eye = at - way * kChaseBack + kUp * kChaseUp + side * kChaseSide;
    view.rotation = looking(at + way * kLookAhead - view.eye);
    view.fieldOfView = kFlightFieldOfView;
    return view;
}

KillCam::View KillCam::view() const {
    if (age_ < kFlightSeconds) return flightView(travelled());
    // The bullet has struck: the view swings slowly round the target and draws back.
    View end = flightView(1);
    auto h = static_cast<float>(std::clamp((age_ - kFlightSeconds) / kHoldSeconds, 0.0, 1.0));
    float ease = h * h * (3 - 2 * h);
    engine::Vec3 offset = end.eye - to_;
    offset = engine::Quat::axisAngle(kUp, kHoldSwingDegrees * ease).rotate(offset) *
                 (1 + kHoldDrawBack * ease) +
             kUp * (kHoldRise * ease);
    View view;
    view.eye = to_ + offset;
    // From looking down the shot's line to looking at the target itself.
    engine::Vec3 ahead = (end.rotation.rotate({0, 0, 1})).normalized();
    engine::Vec3 atTarget = (to_ - view.eye).normalized();
    view.rotation = looking(ahead + (atTarget - ahead) * std::min(1.0f, ease * 2));
    view.fieldOfView = kFlightFieldOfView + (kHoldFieldOfView - kFlightFieldOfView) * ease;
    return view;
}

}  // namespace session
