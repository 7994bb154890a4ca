#pragma once

#include "engine/Component.h"
#include "kit/Damage.h"

namespace shooter {

// A barrel or tank that blows up when shot enough, hurting what stands near it.
class Explosive final : public engine::Component, public kit::Damageable {
    ENGINE_COMPONENT(Explosive)
public:
    float hitPoints = 20;
    float radius = 7;
    float damage = 180;

    void ApplyDamage(const kit::DamageInfo& hit) override;
    bool exploded() const { return exploded_; }
    void Update() override;

private:
    bool exploded_ = false;
};

}  // namespace shooter
