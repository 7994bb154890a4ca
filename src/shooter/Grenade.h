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

    float fuse = 2.5f;
    float radius = 8;
    float damage = 220;
    engine::Vec3 velocity;

    static void Throw(const engine::Vec3& from, const engine::Vec3& velocity);
    void Update() override;
    void Explode();

private:
    float burnt_ = 0;
    bool resting_ = false;
};

}  // namespace shooter
