#pragma once

#include <array>
#include <cstddef>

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
    // The pose of `child` from its parent's: one level of the walk down.
    static WorldPose below(const WorldPose& parentPose, const engine::GameObject& parent,
                           const engine::GameObject& child);
    static WorldPose ofRoot(const engine::GameObject& root);
};

// Poses worked out while nothing moves (one refresh of the physics shapes), asked for in
// an order where siblings come together: an object's pose goes on from the nearest
// ancestor on the last chain walked, by the very same arithmetic as the whole walk, so a
// body's head and its body box do not both walk the body's parents.
class WorldPoseMemo {
public:
    static constexpr size_t kMaxDepth = 32;  // deeper chains take the engine's slower way

    WorldPose of(const engine::GameObject& object);

private:
    struct Known {
        const engine::GameObject* object = nullptr;
        WorldPose pose;
    };
    std::array<Known, kMaxDepth> last_;  // the last chain walked, from its root down
    size_t lastDepth_ = 0;
};

}  // namespace kit
