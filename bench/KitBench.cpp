#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "session/GameApp.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "kit/PlaySettings.h"
#include "level/GameManager.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/PlayerVitals.h"
#include "state/PrefKeys.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The heaviest level (index 29) with its initial group and every one of its reinforcements
// shown, NPCs fighting an invulnerable player who does not shoot back.
struct HeaviestLevel {
    app::GameApp app;

    explicit HeaviestLevel(const std::filesystem::path& assets = LONGSHOT_BENCH_ASSETS)
        : app(options(assets)) {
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
    static app::GameApp::Options options(const std::filesystem::path& assets) {
        app::GameApp::Options o;
        o.assets = assets;
        return o;
    }
};

// The game's scenes in a scratch folder, with level 30 grown to `enemies` enemies: its
// reinforcements are copied, each copy a few steps aside from the one it copies.
class CrowdScenes {
public:
    static constexpr int kLevel30Enemies = 41;

    explicit CrowdScenes(int enemies) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("longshot-crowd-" + std::to_string(enemies) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        auto scenes = std::filesystem::path(LONGSHOT_BENCH_ASSETS) / "scenes";
        for (const auto& file : std::filesystem::directory_iterator(scenes))
            if (file.path().filename() != "GamePlay.json")
                std::filesystem::copy_file(file.path(), folder_ / file.path().filename());
        nlohmann::ordered_json scene;
        std::ifstream(scenes / "GamePlay.json") >> scene;
        grow(scene, enemies - kLevel30Enemies);
        std::ofstream(folder_ / "GamePlay.json") << scene.dump();
    }
    ~CrowdScenes() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    CrowdScenes(const CrowdScenes&) = delete;
    CrowdScenes& operator=(const CrowdScenes&) = delete;
    const std::filesystem::path& folder() const { return folder_; }

private:
    static void grow(nlohmann::ordered_json& scene, int extra) {
        for (auto& root : scene["objects"]) {
            if (root["name"] != "Reinforcements") continue;
            for (auto& level : root["children"]) {
                if (level["name"] != "Level30") continue;
                auto originals = level["children"];
                for (int k = 0; k < extra; ++k)
                    level["children"].push_back(
                        copyOf(originals[k % originals.size()], k / originals.size() + 1));
            }
        }
    }
    static nlohmann::ordered_json copyOf(nlohmann::ordered_json enemy, size_t round) {
        std::string from = enemy["name"], to = from + "Copy" + std::to_string(round);
        enemy["name"] = to;
        enemy["position"][0] = enemy["position"][0].get<double>() + 1.5 * round;
        // Paths into the copied enemy follow it, alone or in a list (a patrol's points).
        const std::string prefix = "Reinforcements/Level30/" + from + "/";
        auto follow = [&](nlohmann::ordered_json& value) {
            if (!value.is_string()) return;
            std::string path = value;
            if (path.rfind(prefix, 0) == 0)
                value = "Reinforcements/Level30/" + to + "/" + path.substr(prefix.size());
        };
        for (auto& [field, value] : enemy["fields"].items()) {
            if (value.is_array())
                for (auto& entry : value)
                    follow(entry);
            else
                follow(value);
        }
        return enemy;
    }
    std::filesystem::path folder_;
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

// Level 30 grown to the given number of enemies, every one of them alerted and fighting:
// the frame should grow in step with the crowd, not faster.
void BM_FightingFrameWithEnemies(benchmark::State& state) {
    int enemies = static_cast<int>(state.range(0));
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
    for (int i = 0; i < 60; ++i)
        level.app.step(kFrame);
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
