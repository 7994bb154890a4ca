#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "level/GameManager.h"
#include "services/AllAdsSettings.h"
#include "session/GameClasses.h"
#include "state/PrefKeys.h"

namespace {

using engine::Engine;

constexpr double kFrame = 1.0 / 60;

// The real "GamePlay" scene on the last (largest) level, after a stand-in boot scene that
// leaves the ad facade behind.
struct LevelRun {
    Engine engine;
    engine::SceneLoader loader{std::filesystem::path(LONGSHOT_BENCH_ASSETS) / "scenes",
                               engine.registry()};

    LevelRun() {
        session::registerGameClasses(engine.registry());
        engine.setSceneBuilder([this](Engine& e, const std::string& scene) {
            if (scene != "splash") return loader.build(e, scene);
            auto ads = std::make_shared<engine::GameObject>("AdsManager");
            ads->attach(services::AllAdsSettings::StaticClass().create());
            e.addRoot(ads);
        });
        engine.loadSceneNow("splash");
        engine.prefs().SetInt(state::keys::Level, 29);
    }
    void startLevel() {
        engine.loadSceneNow("GamePlay");
        engine.frame(kFrame);
    }
};

void BM_LevelFrame(benchmark::State& state) {
    LevelRun run;
    run.startLevel();
    for (auto _ : state)
        run.engine.frame(kFrame);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// 120 s of play at 60 frames a second, a kill every 3 s releasing the batches as it goes,
// ending at the time-up.
void BM_WholeLevel(benchmark::State& state) {
    LevelRun run;
    for (auto _ : state) {
        run.startLevel();
        auto& gm = *level::GameManager::instance;
        for (int frame = 1; frame <= 120 * 60; ++frame) {
            if (frame % 180 == 0) gm.enemyKilled += 1;
            run.engine.frame(kFrame);
        }
    }
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond);

void BM_LoadGamePlay(benchmark::State& state) {
    LevelRun run;
    for (auto _ : state)
        run.engine.loadSceneNow("GamePlay");
}
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMillisecond);

}  // namespace
