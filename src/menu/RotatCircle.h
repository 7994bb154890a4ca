#pragma once

#include "engine/Component.h"

namespace menu {

// Spins a circle backwards about its own Z axis by `speed` degrees a frame, scaled by game speed.
class RotatCircle : public engine::Component {
    ENGINE_COMPONENT(RotatCircle)
public:
    float speed = 1;

    void Update() override;
};

}  // namespace menu
