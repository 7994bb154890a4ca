#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace shooter {

// A case thrown out by a shot: it lands with a tinkle and is gone.
class SpentCase : public engine::Component {
    ENGINE_COMPONENT(SpentCase)
public:
    float landAfter = 0.4f;
    float lifetime = 1.5f;

    static void SpawnAt(const engine::Vec3& point);
    void Start() override;
    void Update() override;
    void Land();
    void Expire();
};

}  // namespace shooter
