#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace kit {

class Collider;

struct RayHit {
    engine::GameObject* object = nullptr;
    Collider* collider = nullptr;
    engine::Vec3 point;
    float distance = 0;
};

// The world of live colliders. A collider's world shape is worked out when it joins and
// again only after it has moved, so a cast is a plain walk over a flat list. Whoever moves
// an object that carries colliders (on it or below it) says so with markMoved(object): only
// those colliders are worked out again, before the next query.
class Physics {
public:
    // The nearest collider on a layer of the mask that the ray meets within its length.
    // A ray that starts inside a collider does not meet it.
    static bool Raycast(const engine::Vec3& origin, const engine::Vec3& direction, float length,
                        uint32_t layerMask, RayHit& hit);
    // Every collider on a layer of the mask that reaches into the sphere.
    static void OverlapSphere(const engine::Vec3& centre, float radius, uint32_t layerMask,
                              std::vector<Collider*>& found);
    // A solid of level geometry as the world holds it now: a box in its own frame, or a
    // ball (its radius in every entry of `half`).
    struct Solid {
        engine::Vec3 centre, half;
        engine::Quat toLocal;  // world to the box's frame
        bool ball = false;
    };
    // Every collider on a layer of the mask, as solids.
    static void Solids(uint32_t layerMask, std::vector<Solid>& found);
    // World centre of a collider as the last refresh saw it (refreshed if stale).
    static engine::Vec3 WorldCenter(const Collider& collider);

    static void add(Collider& collider);
    static void remove(Collider& collider);
    // The object moved, turned or grew: its colliders and those of its descendants.
    static void markMoved(const engine::GameObject& object);
    // Anything may have moved: every collider is worked out again.
    static void markMoved();
    static size_t liveCount();
    // How many world shapes have been worked out since the program started.
    static uint64_t shapesRefreshed();
};

}  // namespace kit
