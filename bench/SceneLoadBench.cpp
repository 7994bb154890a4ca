#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

// A scene of one object with N children, each with a label: the time per child stays the
// same however wide the array is when loading is linear.
class WideScene {
public:
    explicit WideScene(int64_t children) {
        std::string name = (fs::temp_directory_path() / "longshot-bench-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("no scratch folder");
        dir_ = name;
        std::ofstream out(dir_ / "wide.json");
        out << R"({ "scene": "wide", "objects": [ { "name": "Root", "children": [)";
        for (int64_t i = 0; i < children; ++i)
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
