#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace menu {

// Turns an object about one of its own axes, on top of its current orientation.
inline void turnLocal(engine::GameObject& object, const engine::Vec3& axis, float degrees) {
    object.localRotation =
        (object.localRotation * engine::Quat::axisAngle(axis, degrees)).normalized();
}

}  // namespace menu
