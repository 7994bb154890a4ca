#pragma once

#include <vector>

#include "engine/Math.h"

namespace kit {

// Runs for soldiers over the level as it stands: a run with nothing in its way is one leg;
// otherwise a route round what is in the way, found over a walk grid of the level's solids
// at the runner's height. The grid is made the first time a run needs it and kept while
// the level's solids stay as they are; nothing is made or searched until someone runs.
class WalkPlanner {
public:
    static constexpr float kGridReach = 150;  // metres round the runner the grid covers at most
    static constexpr float kShoulder = 0.3f;  // metres to either side a clear run is looked at

    struct Plan {
        std::vector<engine::Vec3> points;  // world; the last is where he runs to
        float length = 0;                  // metres along the ground
        bool routed = false;  // round something in the way (false: straight, or no way found)
        bool found = true;    // false: no way round was found, and the run goes straight
    };

    // Whether a body runs straight from `from` to `to` (body centres) with no level solid
    // at knee height across its width.
    static bool clearRun(const engine::Vec3& from, const engine::Vec3& to);
    static Plan plan(const engine::Vec3& from, const engine::Vec3& to);

    // How many grids have been made since the program started (for the benchmark).
    static int gridsMade();
    // Forgets every grid (a test that builds its own level).
    static void forget();
};

}  // namespace kit
