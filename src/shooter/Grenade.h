#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace shooter {

// A thrown grenade: it flies, stops where it meets the ground and blows up when its fuse
// has burnt.
class Grenade final : public engine::Component {
    ENGINE_COMPONENT(Grenade)
public:
    static constexpr float kGravity = 9.81f;
    // The farthest a throw carries: past where the nearest soldiers of every level stand.
    static constexpr float kReach = 110;
    // How fast it covers the way to where it lands, so a far throw flies longer and higher.
    static constexpr float kThrowPace = 32;
    static constexpr float kShortestFlight = 0.6f;
    // It bursts this long after it has landed.
    static constexpr float kFuseAfterLanding = 0.8f;

    float fuse = 2.5f;
    float radius = 8;
    float damage = 220;
    engine::Vec3 velocity;

    static Grenade& Throw(const engine::Vec3& from, const engine::Vec3& velocity);
    // Thrown from `from` to where the aim along `direction` meets the ground, a soldier or a
    // wall (a soldier's feet when it is he), or the ground below kReach along it.
    static void ThrowAlong(const engine::Vec3& from, const engine::Vec3& direction);
    // Where such a throw lands.
    static engine::Vec3 landingFor(const engine::Vec3& from, const engine::Vec3& direction);
    void Update() override;
    void Explode();

private:
    float burnt_ = 0;
    bool resting_ = false;
};

}  // namespace shooter
