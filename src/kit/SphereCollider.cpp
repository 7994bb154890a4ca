/*
 * Registers the sphere's radius beside the centre and enabled flag inherited from Collider.
 */
#include "kit/SphereCollider.h"

namespace kit {

ENGINE_REFLECT(SphereCollider) {
    r.array<std::array<float, 3>>("center", &SphereCollider::center);
    r.field("radius", &SphereCollider::radius).field<bool>("enabled", &SphereCollider::enabled);
}

}  // namespace kit
