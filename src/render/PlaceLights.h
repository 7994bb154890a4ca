#pragma once

#include <vector>

#include "engine/Math.h"
#include "render/Environment.h"
#include "render/FrameData.h"

namespace render {

// The light a dark place throws on a soldier from what glows near his post: its street
// lamps and billboards, and the lit windows of the walls beside him. Read from the place's
// own shapes as drawn this frame; none by day.
class PlaceLights {
public:
    // What reaches one point: the way to it (a unit vector) and its colour, brightest first
    // (several lights add up, each from its own side).
    struct Reaching {
        engine::Vec3 towards;
        Rgba colour{0, 0, 0, 1};  // times its strength there
    };

    // How dark the place is: 0 by day and at dusk, 1 at night with its windows lit.
    static float darkness(const EnvironmentLook& look);

    // The lamps and lit walls among `meshes` (the place's shapes).
    PlaceLights(const std::vector<MeshInstance>& meshes, const EnvironmentLook& look);
    bool any() const { return !glows_.empty() || !walls_.empty(); }
    // The light at `point`, as one light from where most of it comes.
    Reaching at(const engine::Vec3& point) const;

private:
    struct Glow {
        engine::Vec3 centre;
        Rgba colour;
        float reach;
    };
    struct Wall {
        Mat4 model;   // a box whose upright faces carry windows
        float reach;  // from its centre to its farthest corner
    };
    float strength_ = 0;      // the place's darkness
    float windowsShare_ = 0;  // of its windows lit
    std::vector<Glow> glows_;
    std::vector<Wall> walls_;
};

}  // namespace render
