#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "kit/CoverPoint.h"
#include "kit/PathFinder.h"
#include "kit/WalkGrid.h"
#include "kit/WalkPlanner.h"
#include "level/LevelTables.h"
#include "shooter/NpcPatrol.h"

// A soldier's run goes round what stands in its way: over a grid of the ground, the run
// found is short, keeps off every solid, and a goal he cannot reach is given up on quickly
// instead of searched for ever. On every level, each reinforcement's way in has a run to
// his post that meets no solid of the place.

namespace {

using engine::Vec3;
using kit::PathFinder;
using kit::WalkGrid;

constexpr float kHeight = 1;  // the body's centre, over ground whose top is at 0

WalkGrid::Solid box(float x, float z, float halfX, float halfZ, float halfY = 1.5f) {
    return {{x, halfY, z}, {halfX, halfY, halfZ}, {}};
}

// 40 m square of ground, with what the case puts on it.
WalkGrid ground(const std::vector<WalkGrid::Solid>& solids) {
    WalkGrid grid(-20, -20, static_cast<int>(40 / WalkGrid::kCell),
                  static_cast<int>(40 / WalkGrid::kCell), kHeight);
    grid.add({{0, -0.5f, 0}, {20, 0.5f, 20}, {}});
    for (const auto& s : solids)
        grid.add(s);
    return grid;
}

// Whether the run keeps the body's centre this far off every solid, looked at every 5 cm.
bool keepsOff(const std::vector<WalkGrid::Solid>& solids, Vec3 from,
              const std::vector<Vec3>& points, float room) {
    for (const Vec3& to : points) {
        Vec3 way = to - from;
        int steps = static_cast<int>(way.length() / 0.05f) + 1;
        for (int i = 0; i <= steps; ++i) {
            Vec3 at = from + way * (static_cast<float>(i) / static_cast<float>(steps));
            for (const auto& s : solids) {
                if (s.centre.y - s.half.y > kHeight + WalkGrid::kHead) continue;  // over his head
                Vec3 d = at - s.centre;
                if (std::fabs(d.x) < s.half.x + room && std::fabs(d.z) < s.half.z + room)
                    return false;
            }
        }
        from = to;
    }
    return true;
}

TEST(PathFinder, RunsStraightRoundOrNotAtAllAsTheGroundAllows) {
    const Vec3 from{-15, kHeight, 0}, to{15, kHeight, 0};
    struct Case {
        std::string name;
        std::vector<WalkGrid::Solid> solids;
        bool found;
        float shortest, longest;  // metres the run may be
    } cases[] = {
        {"open ground: one straight leg", {}, true, 30, 30.01f},
        {"a wall across the middle, open at its ends: round one end",
         {box(0, 0, 0.5f, 6)},
         true,
         31,
         36},
        {"a crate low enough to stop a knee: round it", {box(0, 0, 1, 1, 0.45f)}, true, 30.1f, 33},
        {"a bar over his head: straight under it",
         {{{0, 3.5f, 0}, {1, 0.3f, 20}, {}}},
         true,
         30,
         30.01f},
        {"a wall from edge to edge: no way", {box(0, 0, 0.5f, 20)}, false, 0, 0},
        {"a gap of a metre between two walls: too tight",
         {box(0, 10.5f, 0.5f, 10), box(0, -10.5f, 0.5f, 10)},
         false,
         0,
         0},
        {"a gap of three metres: through it",
         {box(0, 11.5f, 0.5f, 10), box(0, -11.5f, 0.5f, 10)},
         true,
         30,
         30.5f},
        {"the goal shut in a box: no way",
         {box(15, 0, 3, 0.2f), box(15, 3, 3, 0.2f), box(15, -3, 3, 0.2f), box(12, 0, 0.2f, 3),
          box(18, 0, 0.2f, 3)},
         false,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the walls shut the goal in; the goal is at their middle.
        WalkGrid grid = ground(c.solids);
        PathFinder::Route route = PathFinder::route(grid, from, to);
        EXPECT_EQ(route.found, c.found);
        if (!route.found) continue;
        ASSERT_FALSE(route.points.empty());
        EXPECT_EQ(route.points.back().x, to.x);
        EXPECT_EQ(route.points.back().z, to.z);
        EXPECT_GE(route.length, c.shortest);
        EXPECT_LE(route.length, c.longest);
        EXPECT_TRUE(keepsOff(c.solids, from, route.points, WalkGrid::kShoulders));
    }
}

TEST(PathFinder, AnEndPressedUpToASolidStillStartsAndEndsWhereItIs) {
    // A soldier crouched behind a crate: his centre half a metre from it.
    std::vector<WalkGrid::Solid> crate{box(0, 0, 1, 0.25f, 0.45f)};
    WalkGrid grid = ground(crate);
    Vec3 behind{0, kHeight, -0.75f}, away{0, kHeight, 12};
    PathFinder::Route route = PathFinder::route(grid, behind, away);
    ASSERT_TRUE(route.found);
    EXPECT_EQ(route.points.back().z, away.z);
    PathFinder::Route back = PathFinder::route(grid, away, behind);
    ASSERT_TRUE(back.found);
    EXPECT_EQ(back.points.back().z, behind.z);
    EXPECT_LT(back.length, 18);
}

TEST(PathFinder, GivesUpOnAGoalItCannotReachInABoundedTime) {
    // Ground with nothing under the goal's half: the search fills the near half and stops.
    WalkGrid grid(-150, -150, 600, 600, kHeight);
    grid.add({{-75, -0.5f, 0}, {75, 0.5f, 150}, {}});
    grid.add({{75, -0.5f, 0}, {75, 0.5f, 150}, {}});
    grid.add({{0, 1.5f, 0}, {0.5f, 1.5f, 150}, {}});  // a wall from edge to edge
    auto started = std::chrono::steady_clock::now();
    PathFinder::Route route = PathFinder::route(grid, {-100, kHeight, 0}, {100, kHeight, 0});
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_FALSE(route.found);
    EXPECT_LT(seconds, 2.0);  // not a measure of speed: only that it ends
}

// Each way in of a reinforcement, runs to his post.
void checkWaysIn(const scenetest::LevelScene& world, int levelIndex, int& ways, int& routed) {
    if (levelIndex == 0) return;  // the first level sends none
    std::shared_ptr<engine::GameObject> group;
    for (const auto& root : world.engine.roots())
        if (root->name == "Reinforcements")
            group = root->findChild("Level" + std::to_string(levelIndex + 1));
    ASSERT_TRUE(group);
    for (const auto& soldier : group->children()) {
        auto* legs = soldier->GetComponent<shooter::NpcPatrol>();
        if (!legs) continue;
        Vec3 entry{legs->entry[0], legs->entry[1], legs->entry[2]};
        if (entry.length() < 0.05f) continue;
        SCOPED_TRACE(soldier->name);
        ++ways;
        Vec3 post = group->position() + soldier->localPosition;
        Vec3 from = post + entry;
        kit::WalkPlanner::Plan plan = kit::WalkPlanner::plan(from, post);
        EXPECT_TRUE(plan.found);
        routed += plan.routed ? 1 : 0;
        Vec3 at = from;
        for (const Vec3& to : plan.points) {
            EXPECT_TRUE(kit::WalkPlanner::clearRun(at, to))
                << "from " << at.x << " " << at.z << " to " << to.x << " " << to.z;
            at = to;
        }
    }
}

// A soldier moving on from one cover to other cover near it, with something between them,
// goes round it: every leg of his run clear at knee height across his shoulders.
void checkCoverRuns(int& routed) {
    const auto& points = kit::CoverPoint::live();
    for (const kit::CoverPoint* a : points) {
        for (const kit::CoverPoint* b : points) {
            Vec3 from = a->gameObject().position(), to = b->gameObject().position();
            if (a == b || (to - from).length() >= shooter::NpcPatrol::kCoverReach ||
                std::fabs(to.y - from.y) > shooter::NpcPatrol::kCoverClimb)
                continue;
            kit::WalkPlanner::Plan plan = kit::WalkPlanner::plan(from, to);
            if (!plan.routed) continue;
            SCOPED_TRACE(a->gameObject().path() + " to " + b->gameObject().path());
            ++routed;
            // The first and last steps leave and reach the crouching place itself, pressed
            // up to its cover: only the legs between must clear his shoulders.
            for (size_t k = 1; k + 1 < plan.points.size(); ++k)
                EXPECT_TRUE(kit::WalkPlanner::clearRun(plan.points[k - 1], plan.points[k]));
            EXPECT_LE(plan.length, (to - from).length() * 4 + 4);
        }
    }
}

TEST(PathFinder, OnEveryLevelWaysInAndRunsBetweenCoverGoRoundThePlace) {
    int ways = 0, routedIn = 0, routedBetween = 0;
    for (int i = 0; i < level::kLevelCount; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        scenetest::LevelScene world(i);
        kit::WalkPlanner::forget();
        checkWaysIn(world, i, ways, routedIn);
        checkCoverRuns(routedBetween);
    }
    EXPECT_GT(ways, 300);
    EXPECT_GT(routedIn, 200);
    EXPECT_GT(routedBetween, 50);
}

}  // namespace
