#pragma once

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "kit/PlaySettings.h"
#include "session/GameApp.h"
#include "shooter/PlayerVitals.h"
#include "state/PrefKeys.h"

// The benchmarks' levels: the heaviest one with every enemy out, and crowds grown from it.
namespace bench {

inline constexpr double kFrame = 1.0 / 60;

// The heaviest level (index 29) with its initial group and every one of its reinforcements
// shown, NPCs fighting an invulnerable player who does not shoot back.
struct HeaviestLevel {
    session::GameApp app;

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
    static session::GameApp::Options options(const std::filesystem::path& assets) {
        session::GameApp::Options o;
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

}  // namespace bench
