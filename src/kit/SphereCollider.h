#pragma once

#include "kit/Collider.h"

namespace kit {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;  // in the object's units, grown by its largest scale
};

}  // namespace kit
