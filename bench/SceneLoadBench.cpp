#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/ScenePlanFile.h"
#include "session/GameClasses.h"

namespace {

namespace fs = std::filesystem;

// A scene of one object with N children, each with a label: the time per child stays the
// same however wide the array is when loading is linear.
class WideScene {
public:
    // With paths, each child's component also names another child by its path, as the
    // level scene's controllers name their panels.
    explicit WideScene(int64_t children, bool withPaths = false) {
        std::string name = (fs::temp_directory_path() / "longshot-bench-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("no scratch folder");
        dir_ = name;
        std::ofstream out(dir_ / "wide.json");
        out << R"({ "scene": "wide", "objects": [ { "name": "Root", "children": [)";
        for (int64_t i = 0; i < children; ++i)
            if (withPaths)
                out << (i ? "," : "") << "\n{\"name\":\"c" << i
                    << R"(","components":[{"class":"ScreenFade","fadeOverlay":"Root/c)"
                    << (i * 7919) % children << "\"}]}";
            else
                out << (i ? "," : "") << "\n{\"name\":\"c" << i
                    << R"(","components":[{"class":"Text","text":"x"}]})";
        out << "]}]}\n";
    }
    ~WideScene() { fs::remove_all(dir_); }
    const fs::path& folder() const { return dir_; }

private:
    fs::path dir_;
};

// The first reading of the file: parse, check and build, as `longshot validate` does.
void BM_LoadWideScene(benchmark::State& state) {
    WideScene scene(state.range(0));
    engine::Engine engine;
    for (auto _ : state) {
        engine::SceneLoader loader(scene.folder(), engine.registry());
        auto faults = loader.validateAll();
        if (!faults.empty()) state.SkipWithError(faults[0].c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadWideScene)->Arg(20000)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond);

// The same, each child naming a sibling by its path: a path's every step finds its name
// among siblings without walking them.
void BM_LoadWideSceneWithPaths(benchmark::State& state) {
    WideScene scene(state.range(0), true);
    engine::Engine engine;
    session::registerGameClasses(engine.registry());
    for (auto _ : state) {
        engine::SceneLoader loader(scene.folder(), engine.registry());
        auto faults = loader.validateAll();
        if (!faults.empty()) state.SkipWithError(faults[0].c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadWideSceneWithPaths)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond);

// Loading the same file again, from what its first build kept.
void BM_ReloadWideScene(benchmark::State& state) {
    WideScene scene(state.range(0));
    engine::Engine engine;
    engine::SceneLoader loader(scene.folder(), engine.registry());
    loader.validateAll();
    for (auto _ : state) {
        auto faults = loader.validateAll();
        if (!faults.empty()) state.SkipWithError(faults[0].c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReloadWideScene)->Arg(20000)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

const fs::path kGameScenes = fs::path(LONGSHOT_BENCH_ASSETS) / "scenes";

// The game's scene plans as its binary carries them, made here from the same files.
std::shared_ptr<const engine::ScenePlanFile> gamePlans() {
    static std::string bytes = [] {
        engine::Engine engine;
        session::registerGameClasses(engine.registry());
        engine::SceneLoader loader(kGameScenes, engine.registry());
        loader.validateAll();
        return engine::ScenePlanFile::write(loader.builtScenes());
    }();
    static auto plans = std::make_shared<const engine::ScenePlanFile>(bytes);
    return plans;
}

// The first load of the level scene in a run (all thirty levels), into an engine of its
// own: parsed from its file, or made from the carried plan (state.range(0) == 1).
void BM_FirstLoadGamePlay(benchmark::State& state) {
    auto plans = state.range(0) ? gamePlans() : nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        session::registerGameClasses(engine->registry());
        engine::SceneLoader loader(kGameScenes, engine->registry());
        if (plans) loader.usePrebuilt(plans);
        state.ResumeTiming();
        loader.build(*engine, "GamePlay");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLoadGamePlay)->ArgName("fromPlan")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
