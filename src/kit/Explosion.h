#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace kit {

// A blast: everything damageable in reach is hit once, flagged as an explosion, harder the
// nearer it is.
struct Explosion {
    engine::Vec3 centre;
    float radius = 8;
    float damage = 200;
    engine::GameObject* attacker = nullptr;
    bool fromPlayer = false;
    uint32_t layerMask = 0xffffffffu;

    // Returns how many targets it hurt.
    int detonate() const;
    // Share of the damage at a distance: whole within the inner half, then falling to 0.
    float falloff(float distance) const;
};

}  // namespace kit
