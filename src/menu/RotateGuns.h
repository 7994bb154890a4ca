#pragma once

#include "engine/Component.h"

namespace menu {

// Turns a gun on display about its own vertical axis at a steady rate.
class RotateGuns : public engine::Component {
    ENGINE_COMPONENT(RotateGuns)
public:
    void Update() override;

private:
    static constexpr float kDegreesPerSecond = 60;
};

}  // namespace menu
