#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace shooter {

// Dust and a crack where a shot struck; gone after a moment.
class ImpactEffect : public engine::Component {
    ENGINE_COMPONENT(ImpactEffect)
public:
    float lifetime = 1.0f;

    static void SpawnAt(const engine::Vec3& point, const std::string& clip = "impact");
    void Start() override;
    void Expire();
};

}  // namespace shooter
