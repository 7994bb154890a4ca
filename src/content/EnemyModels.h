#pragma once

#include <string_view>
#include <vector>

#include "render/FrameData.h"
#include "render/Mat4.h"

namespace content {

// The rigid models of the enemy kinds, by the names the kinds' table gives them: each built
// in the frame of its enemy's body zone (a unit box there is the zone's box).
class EnemyModels {
public:
    // False for a name that has no model here: the zone is drawn as its plain box.
    static bool build(std::string_view model, const render::Mat4& zone, double time, bool dead,
                      std::vector<render::MeshInstance>& out);
};

}  // namespace content
