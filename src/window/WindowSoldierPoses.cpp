#include "window/WindowSoldierPoses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "shooter/EnemyHealth.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcPatrol.h"
#include "shooter/NpcWeapon.h"

namespace app {

namespace {

constexpr double kFlashTime = 0.08;  // seconds a soldier's muzzle flash lasts
constexpr double kFlinchTime = 0.35;
constexpr float kRaiseSpeed = 3.0f;  // of the rifle, in raises per second
constexpr double kForgetAfter = 1.0;
constexpr float kStridePerMetre = 4.0f;
constexpr float kHalfStride = 3.14159265f;

}  // namespace

render::SoldierPose WindowSoldierPoses::poseOf(const engine::GameObject& enemy,
                                               const shooter::EnemyHealth& health, double now) {
    auto [it, fresh] = memories_.try_emplace(&enemy);
    Memory& m = it->second;
    auto* weapon = enemy.GetComponentInChildren<shooter::NpcWeapon>();
    auto* mind = enemy.GetComponentInChildren<shooter::NpcBehaviour>();
    int32_t shots = weapon ? weapon->shotsFired() : 0;
    float dt = fresh ? 0.0f : static_cast<float>(std::clamp(now - m.seenAt, 0.0, 0.1));
    if (fresh) {
        m.shots = shots;
        m.hitPoints = health.hitPoints;
        m.at = enemy.position();
    }
    if (shots != m.shots) m.flashAt = now;
    if (health.hitPoints < m.hitPoints && !health.dead()) m.flinchAt = now;
    float moved = (enemy.position() - m.at).length();
    float stride = m.walk;
    m.walk = moved > 0.002f ? std::fmod(m.walk + moved * kStridePerMetre, 6.2831853f) : 0.0f;
    // A foot comes down twice a stride, at its half turns.
    if (moved > 0.002f && std::floor(m.walk / kHalfStride) != std::floor(stride / kHalfStride))
        footfalls_.push_back(enemy.position());
    bool aiming = (mind && mind->alerted()) || m.flashAt >= 0;
    m.aim = std::clamp(m.aim + (aiming ? 1.0f : -1.0f) * kRaiseSpeed * dt, 0.0f, 1.0f);
    m.shots = shots;
    m.hitPoints = health.hitPoints;
    m.at = enemy.position();
    m.seenAt = now;

    render::SoldierPose pose;
    pose.time = now;
    pose.aim = m.aim;
    pose.walk = m.walk;
    pose.dead = health.dead();
    if (auto* legs = enemy.GetComponent<shooter::NpcPatrol>()) pose.crouch = legs->crouchDrop();
    if (m.flashAt >= 0 && now - m.flashAt < kFlashTime)
        pose.flash = static_cast<float>(1.0 - (now - m.flashAt) / kFlashTime);
    if (m.flinchAt >= 0 && now - m.flinchAt < kFlinchTime)
        pose.flinch = static_cast<float>(1.0 - (now - m.flinchAt) / kFlinchTime);
    pose.seed = static_cast<float>(reinterpret_cast<uintptr_t>(&enemy) % 97) / 97.0f;
    return pose;
}

void WindowSoldierPoses::forgetUnseen(double now) {
    for (auto it = memories_.begin(); it != memories_.end();)
        it = now - it->second.seenAt > kForgetAfter ? memories_.erase(it) : std::next(it);
}

}  // namespace app
