#include <benchmark/benchmark.h>

#include "../CrowdLevels.h"
#include "render/FrameData.h"
#include "window/WindowFrameGatherer.h"

// What the window copies out of the game each frame for the renderer, by the size of the
// crowd on screen: the frame's gathering should grow in step with the enemies, not faster.
namespace {

using bench::CrowdScenes;
using bench::HeaviestLevel;
using bench::kFrame;

constexpr float kViewLines = 720;  // a 1280 x 720 window drawn at full scale

struct GatheredFrame {
    window::WindowFrameGatherer gatherer;
    render::FrameView view;
    window::UiTargets targets;
    window::UiPointer pointer;
    render::ViewEffects effects;

    GatheredFrame() {
        gatherer.setViewLines(kViewLines);
        gatherer.setZonesNamed(false);  // as the window plays, writing no layout
    }
    void gather(engine::Engine& engine) {
        effects.time += kFrame;
        gatherer.gather(engine, effects, pointer, view, targets);
    }
};

// The gathering alone, of a frame that the game does not move on.
void BM_GatherOfCrowd(benchmark::State& state) {
    int enemies = static_cast<int>(state.range(0));
    CrowdScenes scenes(enemies);
    HeaviestLevel level(scenes.folder());
    GatheredFrame frame;
    for (auto _ : state)
        frame.gather(level.app.engine());
    state.SetComplexityN(enemies);
    state.counters["meshes"] = static_cast<double>(frame.view.scene.meshes.size());
    state.counters["zones"] = static_cast<double>(frame.view.scene.zones.size());
    const window::WindowFrameGatherer::SoldiersBuilt& built = frame.gatherer.soldiersBuilt();
    state.counters["full"] = built.full;
    state.counters["figures"] = built.figure;
    state.counters["specks"] = built.speck;
}
BENCHMARK(BM_GatherOfCrowd)
    ->Arg(41)
    ->Arg(150)
    ->Arg(300)
    ->Arg(700)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// The game's frame and the gathering after it, as the window's update makes them.
void BM_UpdateAndGatherOfCrowd(benchmark::State& state) {
    int enemies = static_cast<int>(state.range(0));
    CrowdScenes scenes(enemies);
    HeaviestLevel level(scenes.folder());
    GatheredFrame frame;
    for (auto _ : state) {
        level.app.step(kFrame);
        frame.gather(level.app.engine());
    }
    state.SetComplexityN(enemies);
}
BENCHMARK(BM_UpdateAndGatherOfCrowd)
    ->Arg(41)
    ->Arg(150)
    ->Arg(300)
    ->Arg(700)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
