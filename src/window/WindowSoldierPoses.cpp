#include "window/WindowSoldierPoses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "shooter/EnemyHealth.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcPatrol.h"
#include "shooter/NpcWeapon.h"

namespace window {

namespace {

constexpr double kFlashTime = 0.08;  // seconds a soldier's muzzle flash lasts
constexpr double kFlinchTime = 0.35;
constexpr float kRaiseSpeed = 3.0f;  // of the rifle, in raises per second
constexpr double kForgetAfter = 1.0;
constexpr double kAimAfterShot = 1.5;  // seconds the rifle stays up after a shot
constexpr float kStridePerMetre = 4.0f;
constexpr float kHalfStride = 3.14159265f;

// Where the soldier faces, level, whether standing or tipped over (his x axis stays level).
engine::Vec3 enemyFacing(const engine::GameObject& enemy) {
    engine::Vec3 across = enemy.rotation().rotate({1, 0, 0});
    return engine::Vec3{-across.z, 0, across.x}.normalized();
}

// A stagger mostly; now and then a leg gives or a knee buckles, the same for one blow.
content::SoldierFlinch flinchFor(double blowAt) {
    auto pick = static_cast<uint32_t>(blowAt * 1000.0) * 2654435761u >> 28;
    if (pick < 3) return content::SoldierFlinch::Kneel;
    if (pick < 7) return content::SoldierFlinch::Stumble;
    return content::SoldierFlinch::Stagger;
}

// What his legs say of him while NPCs fight: down behind cover, peeking, walking or running,
// the rifle carried as what he is doing asks.
void dress(const shooter::NpcPatrol& legs, content::SoldierPose& pose) {
    using Activity = shooter::NpcPatrol::Activity;
    const shooter::NpcPatrol::Posture posture = legs.posture();
    pose.crouch = posture.crouch;
    pose.peek = posture.stance == shooter::NpcPatrol::Stance::Peeking;
    pose.run = posture.gait == shooter::NpcPatrol::Gait::Run;
    if (posture.hitReaction > 0) pose.flinch = std::max(pose.flinch, posture.hitReaction);
    if (posture.stance == shooter::NpcPatrol::Stance::Crouched || pose.run) {
        pose.carry = content::SoldierCarry::Chest;
        return;
    }
    switch (posture.activity) {
        case Activity::Talk:
        case Activity::Smoke:
        case Activity::Lean:
            pose.carry = content::SoldierCarry::Slung;
            break;
        case Activity::Stand:
        case Activity::Look:
            pose.carry = content::SoldierCarry::Chest;
            break;
        case Activity::Patrol:
        case Activity::Watch:
            pose.carry = content::SoldierCarry::LowReady;
            break;
    }
}

}  // namespace

content::SoldierPose WindowSoldierPoses::poseOf(const engine::GameObject& enemy,
                                                const shooter::EnemyHealth& health, double now) {
    auto [it, fresh] = memories_.try_emplace(&enemy);
    Memory& m = it->second;
    auto* weapon = enemy.GetComponentInChildren<shooter::NpcWeapon>();
    auto* mind = enemy.GetComponentInChildren<shooter::NpcBehaviour>();
    int32_t shots = weapon ? weapon->shotsFired() : 0;
    const engine::Vec3 at = enemy.position();
    float dt = fresh ? 0.0f : static_cast<float>(std::clamp(now - m.seenAt, 0.0, 0.1));
    if (fresh) {
        m.shots = shots;
        m.hitPoints = health.hitPoints;
        m.at = at;
    }
    if (shots != m.shots) m.flashAt = now;
    if (health.hitPoints < m.hitPoints && !health.dead()) m.flinchAt = now;
    float moved = (at - m.at).length();
    float stride = m.walk;
    m.walk = moved > 0.002f ? std::fmod(m.walk + moved * kStridePerMetre, 6.2831853f) : 0.0f;
    // A foot comes down twice a stride, at its half turns.
    if (moved > 0.002f && std::floor(m.walk / kHalfStride) != std::floor(stride / kHalfStride))
        footfalls_.push_back(at);
    // While NPCs fight his legs say when the rifle is up; else it is up once he is alerted
    // or has fired.
    auto* legs = enemy.GetComponent<shooter::NpcPatrol>();
    bool aiming =
        legs ? legs->posture().aiming || (m.flashAt >= 0 && now - m.flashAt < kAimAfterShot)
             : (mind && mind->alerted()) || m.flashAt >= 0;
    m.aim = std::clamp(m.aim + (aiming ? 1.0f : -1.0f) * kRaiseSpeed * dt, 0.0f, 1.0f);
    m.shots = shots;
    m.hitPoints = health.hitPoints;
    m.at = at;
    m.seenAt = now;

    content::SoldierPose pose;
    pose.time = now;
    pose.aim = m.aim;
    pose.walk = m.walk;
    pose.dead = health.dead();
    if (m.flashAt >= 0 && now - m.flashAt < kFlashTime)
        pose.flash = static_cast<float>(1.0 - (now - m.flashAt) / kFlashTime);
    if (m.flinchAt >= 0 && now - m.flinchAt < kFlinchTime)
        pose.flinch = static_cast<float>(1.0 - (now - m.flinchAt) / kFlinchTime);
    const shooter::EnemyHealth::Blow& blow = health.lastBlow();
    const engine::Vec3 facing = enemyFacing(enemy);
    if (blow.at >= 0) {
        // Which way a blow throws him, and how a hit he lives through takes him.
        pose.fallForward = blow.direction.dot(facing) > 0;
        pose.flinchKind = flinchFor(blow.at);
    }
    if (pose.dead && blow.at >= 0)
        pose.fall = static_cast<float>(
            std::clamp((now - blow.at) / shooter::EnemyHealth::kFallTime, 0.0, 1.0));
    if (legs) dress(*legs, pose);
    pose.seed = static_cast<float>(reinterpret_cast<uintptr_t>(&enemy) % 97) / 97.0f;
    return pose;
}

content::SoldierModel::Detail WindowSoldierPoses::detailOf(const engine::GameObject& enemy,
                                                           float linesTall) {
    Memory& m = memories_[&enemy];
    m.detail = m.drawn ? content::SoldierModel::detailFor(linesTall, m.detail)
                       : content::SoldierModel::detailFor(linesTall);
    m.drawn = true;
    return m.detail;
}

void WindowSoldierPoses::forgetUnseen(double now) {
    for (auto it = memories_.begin(); it != memories_.end();)
        it = now - it->second.seenAt > kForgetAfter ? memories_.erase(it) : std::next(it);
}

}  // namespace window
