#pragma once

#include <vector>

#include "engine/Math.h"
#include "kit/WalkGrid.h"

namespace kit {

// The shortest run over a walk grid (A* over its cells, eight ways from each), pulled
// straight into as few legs as the open cells allow. Worked out once when a soldier sets
// out, never per frame; a search gives up after a fixed number of cells, so a goal that
// cannot be reached costs a bounded time.
class PathFinder {
public:
    static constexpr int kMostCellsSearched = 40000;
    static constexpr int kNearestOpenReach = 4;  // cells searched round an end that is not open

    struct Route {
        bool found = false;
        std::vector<engine::Vec3> points;  // the corners of the run, ending at the goal
        float length = 0;                  // metres, from the start through the points
    };

    // From `from` to `to`, both at the grid's height. An end in a cell that is not open (a
    // soldier pressed up to cover) starts or ends at the nearest open cell and steps the
    // last bit straight.
    static Route route(const WalkGrid& grid, const engine::Vec3& from, const engine::Vec3& to);
};

}  // namespace kit
