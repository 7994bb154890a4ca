#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace kit {

// A shape on an object that ray casts and explosions can meet. Its layer and tag are its
// object's. Only live, enabled colliders take part.
class Collider : public engine::Component {
public:
    std::array<float, 3> center{0, 0, 0};  // offset from the object, in its own frame
    bool enabled = true;

    void setEnabled(bool on);
    engine::Vec3 localCenter() const { return {center[0], center[1], center[2]}; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Where the physics world keeps this collider; -1 while it takes no part.
    int32_t slot = -1;
    // Where in the physics world's waiting list it is while its world shape waits to be
    // worked out again; -1 otherwise.
    int32_t staleAt = -1;

protected:
    Collider() = default;
};

}  // namespace kit
