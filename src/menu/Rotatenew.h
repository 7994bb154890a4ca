#pragma once

#include "engine/Component.h"

namespace menu {

// Spins an object forwards about its own Z axis by `speed` degrees a frame, scaled by game speed.
class Rotatenew : public engine::Component {
    ENGINE_COMPONENT(Rotatenew)
public:
    float speed = 1;

    void Update() override;
};

}  // namespace menu
