#pragma once

#include <array>

#include "kit/Collider.h"

namespace kit {

// A box aligned with its object's axes.
class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    std::array<float, 3> size{1, 1, 1};  // full edge lengths in the object's units
};

}  // namespace kit
