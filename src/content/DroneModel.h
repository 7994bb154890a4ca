#pragma once

#include <vector>

#include "render/FrameData.h"
#include "render/Mat4.h"

namespace content {

// The drone of level one: a small quad-rotor with blinking lights, hovering and turning,
// in the frame of its body zone (a unit box there is the zone's box). However it turns, it
// stays inside a disc that fits the zone, so a shot that meets it meets the zone.
class DroneModel {
public:
    static void build(const render::Mat4& zone, double time, bool dead,
                      std::vector<render::MeshInstance>& out);
};

}  // namespace content
