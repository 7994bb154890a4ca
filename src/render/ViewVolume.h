#pragma once

#include <array>

#include "render/Mat4.h"

namespace render {

// The space a view-projection matrix draws: its six planes, so that a shape wholly outside
// can be left out before OpenGL would clip all of it away.
class ViewVolume {
public:
    explicit ViewVolume(const Mat4& viewProj);

    // Whether a ball may reach into the volume (true when in doubt).
    bool touches(const engine::Vec3& centre, float radius) const;
    // Whether any ball of the radius centred on the segment from a to b may reach in: the
    // room a shape and its shadow thrown along the segment take.
    bool touchesSwept(const engine::Vec3& a, const engine::Vec3& b, float radius) const;

    // A ball that holds a unit shape of the given radius once the model matrix has placed,
    // turned, scaled or sheared it.
    static float placedRadius(const Mat4& model, float radius);

private:
    struct Plane {
        float x, y, z, w;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace render
