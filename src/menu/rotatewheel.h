#pragma once

#include "engine/Component.h"

namespace menu {

// Spins a wheel about its own X axis at a steady rate.
class rotatewheel : public engine::Component {
    ENGINE_COMPONENT(rotatewheel)
public:
    void Update() override;

private:
    static constexpr float kDegreesPerSecond = 30;
};

}  // namespace menu
