#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace kit {

// An object's world position, rotation and accumulated scale in one walk up its parents
// (the engine's own accessors walk the chain again for every level).
struct WorldPose {
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale{1, 1, 1};

    static WorldPose of(const engine::GameObject& object);
};

}  // namespace kit
