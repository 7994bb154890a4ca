/*
 * Times the game's frame, its object walk, its route planning and its ray casts on the last level
 * with the whole enemy group out. Each benchmark builds its own HeaviestLevel ahead of the timed
 * loop, so loading the scene and the warm-up frames stay out of the measurement. The planning and
 * ray benchmarks leave the level unstepped while they measure, so each pass meets the same scene.
 * The settings, the player's instance, the colliders and the walk grid are reached through static
 * calls rather than through the level, so state set by one benchmark counts as shared.
 */
#include <benchmark/benchmark.h>

#include "CrowdLevels.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "kit/PlaySettings.h"
#include "kit/WalkPlanner.h"
#include "level/GameManager.h"
#include "session/GameApp.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcPatrol.h"
#include "shooter/PlayerVitals.h"
#include "state/PrefKeys.h"

namespace {

using bench::CrowdScenes;
using bench::HeaviestLevel;
using bench::kFrame;

void BM_FrameOfLevel30AllEnemiesFighting(benchmark::State& state) {
    HeaviestLevel level;
    for (auto _ : state)
        level.app.step(kFrame);
    // Counted once the timing is over, so the numbers describe the scene as the last measured
    // frame left it.
    int objects = 0, live = 0;
    level.app.engine().walk([&](engine::GameObject&, bool isLive) {
        ++objects;
        live += isLive;
    });
    state.counters["colliders"] = static_cast<double>(kit::Physics::liveCount());
    state.counters["objects"] = objects;
    state.counters["liveObjects"] = live;
}

// Level 30 grown to the given number of enemies, every one of them alerted and fighting:
// the frame should grow in step with the crowd, not faster.
void BM_FightingFrameWithEnemies(benchmark::State& state) {
    int enemies = static_cast<int>(state.range(0));
    // Declared ahead of the level so that it is destroyed after it: the scratch folder stays until
    // the level reading from it is gone.
    CrowdScenes scenes(enemies);
    HeaviestLevel level(scenes.folder());
    engine::Engine& e = level.app.engine();
    int alerted = 0, npcs = 0;
    for (const auto& c : e.componentsOf("NpcBehaviour")) {
        auto& mind = static_cast<shooter::NpcBehaviour&>(*c);
        if (!mind.isLive()) continue;
        mind.Alert();
        ++npcs;
    }
    // One second of game time, 60 frames of 1/60, passes untimed after the alert.
    for (int i = 0; i < 60; ++i)
        level.app.step(kFrame);
    // The refresh count is a running total, so the setup's share is taken off below: 5000 before
    // and 65000 after 1000 frames gives 60 per frame.
    uint64_t refreshedBefore = kit::Physics::shapesRefreshed();
    for (auto _ : state)
        level.app.step(kFrame);
    for (const auto& c : e.componentsOf("NpcBehaviour"))
        alerted += static_cast<shooter::NpcBehaviour&>(*c).alerted();
    state.SetComplexityN(enemies);
    state.counters["npcs"] = npcs;
    state.counters["alerted"] = alerted;
    state.counters["colliders"] = static_cast<double>(kit::Physics::liveCount());
    state.counters["shapesPerFrame"] =
        static_cast<double>(kit::Physics::shapesRefreshed() - refreshedBefore) /
        static_cast<double>(state.iterations());
}
// The smallest size equals kLevel30Enemies, so it adds no copies; 150 adds 109.
BENCHMARK(BM_FightingFrameWithEnemies)
    ->Arg(41)
    ->Arg(150)
    ->Arg(300)
    ->Arg(700)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// The same level with the NPCs standing still: what the fighting adds.
void BM_FrameOfLevel30AllEnemiesIdle(benchmark::State& state) {
    HeaviestLevel level;
    // This has to follow the level's construction, which puts the settings back to their defaults.
    kit::PlaySettings::current().npcAttack = false;
    for (auto _ : state)
        level.app.step(kFrame);
}
BENCHMARK(BM_FrameOfLevel30AllEnemiesIdle)->Unit(benchmark::kMicrosecond);

// The engine's own walk over every object of the scene, as each frame's update makes it.
void BM_WalkOfTheGamePlayScene(benchmark::State& state) {
    HeaviestLevel level;
    for (auto _ : state) {
        int live = 0;
        level.app.engine().walk([&](engine::GameObject&, bool isLive) { live += isLive; });
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_WalkOfTheGamePlayScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfLevel30AllEnemiesFighting)->Unit(benchmark::kMicrosecond);

// Level 30's reinforcements' runs from their ways in to their posts: the first made with
// the walk grid (as the first run of a level makes it), then with the grid kept.
struct WaysIn {
    std::vector<std::pair<engine::Vec3, engine::Vec3>> runs;
    explicit WaysIn(engine::Engine& e) {
        for (const auto& root : e.roots())
            if (root->name == "Reinforcements")
                if (auto level = root->findChild("Level30"))
                    for (const auto& enemy : level->children()) {
                        // Each child of Level30 must carry an NpcPatrol, as its fields are read
                        // straight away.
                        auto* legs = enemy->GetComponent<shooter::NpcPatrol>();
                        engine::Vec3 way{legs->entry[0], legs->entry[1], legs->entry[2]};
                        // An entry offset shorter than 0.05 means no run in: (0.03, 0, 0.03) is
                        // about 0.042 long and is left out.
                        if (way.length() < 0.05f) continue;
                        // With the level at (10, 0, 0), a post of (1, 0, 2) and a way of (0, 0,
                        // 5), the run goes from (11, 0, 7) to (11, 0, 2).
                        engine::Vec3 post = level->position() + legs->post();
                        runs.push_back({post + way, post});
                    }
    }
};

void BM_WalkGridOfLevel30(benchmark::State& state) {
    HeaviestLevel level;
    WaysIn ways(level.app.engine());
    int routed = 0;
    for (auto _ : state) {
        // Without dropping the grid on each pass, only the first pass would pay for making it.
        kit::WalkPlanner::forget();
        for (const auto& [from, to] : ways.runs) {
            kit::WalkPlanner::Plan plan = kit::WalkPlanner::plan(from, to);
            if (plan.routed) break;  // the first that has to go round makes the grid
        }
    }
    // Planned again outside the timing, because the loop above stops at the first routed run and
    // cannot count them all.
    for (const auto& [from, to] : ways.runs)
        routed += kit::WalkPlanner::plan(from, to).routed;
    state.counters["waysIn"] = static_cast<double>(ways.runs.size());
    state.counters["routed"] = routed;
}
BENCHMARK(BM_WalkGridOfLevel30)->Unit(benchmark::kMicrosecond);

void BM_RunsInOfLevel30(benchmark::State& state) {
    HeaviestLevel level;
    WaysIn ways(level.app.engine());
    for (const auto& [from, to] : ways.runs)
        kit::WalkPlanner::plan(from, to);  // the grid made
    for (auto _ : state)
        for (const auto& [from, to] : ways.runs)
            benchmark::DoNotOptimize(kit::WalkPlanner::plan(from, to));
    // Runs times iterations over the time taken, then inverted: 20 runs in 1000 passes lasting 0.1
    // s give 5e-06 s a run.
    state.counters["perRun_us"] = benchmark::Counter(
        static_cast<double>(ways.runs.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunsInOfLevel30)->Unit(benchmark::kMicrosecond);

void BM_AimRayOnLevel30(benchmark::State& state) {
    HeaviestLevel level;
    auto& player = *shooter::PlayerVitals::instance;
    engine::Vec3 origin = player.aimOrigin();
    engine::Vec3 direction = player.aimDirection();
    kit::RayHit hit;
    for (auto _ : state) {
        bool met = kit::Physics::Raycast(origin, direction, shooter::PlayerVitals::kAimRayLength,
                                         kit::layers::PlayerRayMask, hit);
        benchmark::DoNotOptimize(met);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_AimRayOnLevel30)->Unit(benchmark::kNanosecond);

// A ray swept across the whole arc the enemies stand in, one direction per cast.
void BM_SweepingRayOnLevel30(benchmark::State& state) {
    HeaviestLevel level;
    auto& player = *shooter::PlayerVitals::instance;
    engine::Vec3 origin = player.aimOrigin();
    engine::Vec3 forward = player.aimDirection();
    // The cross product with the up axis gives a level sideways direction; it needs an aim that is
    // not straight up or down.
    engine::Vec3 right = forward.cross({0, 1, 0}).normalized();
    int step = 0;
    int met = 0;
    kit::RayHit hit;
    for (auto _ : state) {
        // Steps 0, 128 and 255 give -1, 0 and about 0.99, and step 256 starts again at -1.
        float t = static_cast<float>(step++ % 256) / 128.0f - 1.0f;
        engine::Vec3 direction = (forward + right * (t * 4.0f) + engine::Vec3{0, -0.01f, 0});
        met += kit::Physics::Raycast(origin, direction, 500, kit::layers::PlayerRayMask, hit);
    }
    // The step count has risen once per cast, so 64 hits in 256 casts read as 0.25.
    state.counters["hitShare"] = static_cast<double>(met) / static_cast<double>(step);
}
BENCHMARK(BM_SweepingRayOnLevel30)->Unit(benchmark::kNanosecond);

}  // namespace
