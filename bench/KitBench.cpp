#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "kit/PlaySettings.h"
#include "level/GameManager.h"
#include "shooter/PlayerVitals.h"
#include "state/PrefKeys.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The heaviest level (index 29) with its initial group and every one of its reinforcements
// shown, NPCs fighting an invulnerable player who does not shoot back.
struct HeaviestLevel {
    app::GameApp app;

    HeaviestLevel() : app(options()) {
        engine::Engine& e = app.engine();
        e.prefs().SetInt(state::keys::Level, 29);
        e.prefs().SetInt(state::keys::BuyDefault, 1);
        e.prefs().SetInt(state::keys::AutoFire, 0);
        kit::PlaySettings::current() = kit::PlaySettings{};
        kit::PlaySettings::current().slowMotionChance = 0.0f;
        app.start("GamePlay");
        app.step(0);
        for (const auto& root : e.roots())
            if (root->name == "Reinforcements")
                if (auto level = root->findChild("Level30"))
                    for (const auto& enemy : level->children())
                        enemy->SetActive(true);
        auto& player = *shooter::PlayerVitals::instance;
        player.invulnerable = true;
        player.buyhealthbool = true;
        for (int i = 0; i < 240; ++i)  // every NPC has noticed the player and shoots
            app.step(kFrame);
    }
    static app::GameApp::Options options() {
        app::GameApp::Options o;
        o.assets = LONGSHOT_BENCH_ASSETS;
        return o;
    }
};

void BM_FrameOfLevel30AllEnemiesFighting(benchmark::State& state) {
    HeaviestLevel level;
    for (auto _ : state)
        level.app.step(kFrame);
    int objects = 0, live = 0;
    level.app.engine().walk([&](engine::GameObject&, bool isLive) {
        ++objects;
        live += isLive;
    });
    state.counters["colliders"] = static_cast<double>(kit::Physics::liveCount());
    state.counters["objects"] = objects;
    state.counters["liveObjects"] = live;
}

// The same level with the NPCs standing still: what the fighting adds.
void BM_FrameOfLevel30AllEnemiesIdle(benchmark::State& state) {
    HeaviestLevel level;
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
    engine::Vec3 right = forward.cross({0, 1, 0}).normalized();
    int step = 0;
    int met = 0;
    kit::RayHit hit;
    for (auto _ : state) {
        float t = static_cast<float>(step++ % 256) / 128.0f - 1.0f;
        engine::Vec3 direction = (forward + right * (t * 4.0f) + engine::Vec3{0, -0.01f, 0});
        met += kit::Physics::Raycast(origin, direction, 500, kit::layers::PlayerRayMask, hit);
    }
    state.counters["hitShare"] = static_cast<double>(met) / static_cast<double>(step);
}
BENCHMARK(BM_SweepingRayOnLevel30)->Unit(benchmark::kNanosecond);

}  // namespace
