#pragma once

#include "engine/Component.h"

namespace menu {

// Turns a gun about its own Z axis at a steady rate.
class GunRotation : public engine::Component {
    ENGINE_COMPONENT(GunRotation)
public:
    void Update() override;

private:
    static constexpr float kDegreesPerSecond = 30;
};

}  // namespace menu
