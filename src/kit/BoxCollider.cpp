/*
 * Registers the box's data fields; the inherited ones spell out their type.
 */
#include "kit/BoxCollider.h"

namespace kit {

ENGINE_REFLECT(BoxCollider) {
    r.array<std::array<float, 3>>("center", &BoxCollider::center).array("size", &BoxCollider::size);
    r.field<bool>("enabled", &BoxCollider::enabled);
}

}  // namespace kit
