/*
 * Decides how a runner gets from one point to another: straight if three rays at knee height meet
 * nothing, otherwise along a route searched on a WalkGrid. plan() tries the rays first, so a clear
 * run never fills a grid; gridFor() then reuses a kept grid or builds one. The grids live in one
 * static, shared by all callers, and are dropped once the signature of the level's solids changes.
 */
#include "kit/WalkPlanner.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "kit/Layers.h"
#include "kit/PathFinder.h"
#include "kit/Physics.h"
#include "kit/WalkGrid.h"

namespace kit {

using engine::Vec3;

namespace {

constexpr float kSameHeight = 0.25f;  // metres: runners this close in height share a grid
constexpr size_t kGridsKept = 4;      // ground and a roof or two

// What the level's solids are now, cheaply: a grid made for other solids is no good.
struct Signature {
    size_t count = 0;
    double sum = 0;
    bool operator==(const Signature&) const = default;
};

// Each axis has its own weight, so a move that trades one axis for another still shows: a solid
// shifted from (1, 0, 0) to (0, 1, 0) changes its part of the sum from 3 to 5, half sizes aside.
Signature signatureOf(const std::vector<Physics::Solid>& solids) {
    Signature s;
    s.count = solids.size();
    for (const Physics::Solid& solid : solids)
        s.sum += static_cast<double>(solid.centre.x) * 3 + solid.centre.y * 5 + solid.centre.z * 7 +
                 solid.half.x + solid.half.y + solid.half.z;
    return s;
}

struct Kept {
    Signature signature;
    std::unique_ptr<WalkGrid> grid;
};

struct Grids {
    std::vector<Kept> kept;
    std::vector<Physics::Solid> solids;
    int made = 0;
};

Grids& grids() {
    static Grids g;
    return g;
}

bool covers(const WalkGrid& grid, const Vec3& point) {
    int column, row;
    grid.cellOf(point, column, row);
    return grid.contains(column, row);
}

// The grid at the runner's height that covers both ends, made if there is none.
const WalkGrid& gridFor(const Vec3& from, const Vec3& to) {
    Grids& g = grids();
    g.solids.clear();
    Physics::Solids(layers::SightBlockers, g.solids);
    Signature now = signatureOf(g.solids);
    // Grids with another signature go first, so the loop below needs to compare only height and
    // cover.
    std::erase_if(g.kept, [&](const Kept& k) { return !(k.signature == now); });
    for (const Kept& k : g.kept)
        if (std::fabs(k.grid->height() - from.y) <= kSameHeight && covers(*k.grid, from) &&
            covers(*k.grid, to))
            return *k.grid;
    Vec3 middle = (from + to) * 0.5f;
    float reach = WalkPlanner::kGridReach;
    // With a reach of 150 and cells of 0.5 this gives 600 cells along each side of the square.
    int cells = static_cast<int>(2 * reach / WalkGrid::kCell);
    auto grid =
        std::make_unique<WalkGrid>(middle.x - reach, middle.z - reach, cells, cells, from.y);
    for (const Physics::Solid& solid : g.solids)
        grid->add({solid.centre, solid.half, solid.toLocal, solid.ball});
    ++g.made;
    // New grids go to the back, so the front one is the oldest. The grid itself sits behind a
    // unique_ptr, so moving entries of the vector leaves its address alone.
    if (g.kept.size() >= kGridsKept) g.kept.erase(g.kept.begin());
    g.kept.push_back({now, std::move(grid)});
    return *g.kept.back().grid;
}

float acrossGround(const Vec3& a, const Vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

}  // namespace

bool WalkPlanner::clearRun(const Vec3& from, const Vec3& to) {
    Vec3 run = to - from;
    float length = run.length();
    if (length <= 0) return true;
    Vec3 flat{run.x, 0, run.z};
    // A vertical run has no sideways direction, so the three rays then fall together.
    Vec3 side = flat.length() > 1e-4f ? Vec3{flat.z, 0, -flat.x}.normalized() * kShoulder : Vec3{};
    Vec3 knee{0, -WalkGrid::kKnee, 0};
    for (const Vec3& offset : {Vec3{}, side, side * -1.0f}) {
        RayHit hit;
        if (Physics::Raycast(from + knee + offset, run, length, layers::SightBlockers, hit))
            return false;
    }
    return true;
}

WalkPlanner::Plan WalkPlanner::plan(const Vec3& from, const Vec3& to) {
    Plan straight;
    straight.points = {to};
    straight.length = acrossGround(from, to);
    if (clearRun(from, to)) return straight;
    // The grid reaches kGridReach either way from the middle of the run, so ends 150 apart lie at
    // most 75 from it, well inside.
    if (acrossGround(from, to) > kGridReach) {
        straight.found = false;
        return straight;
    }
    PathFinder::Route route = PathFinder::route(gridFor(from, to), from, to);
    if (!route.found) {
        straight.found = false;  // no way round: as straight as before there were routes
        return straight;
    }
    Plan routed;
    routed.points = std::move(route.points);
    routed.length = route.length;
    routed.routed = true;
    return routed;
}

int WalkPlanner::gridsMade() {
    return grids().made;
}

void WalkPlanner::forget() {
    grids().kept.clear();
}

}  // namespace kit
