/*
 * Loads a small "splash" scene holding the ads object, then stores the level index and loads
 * "GamePlay" from the test assets, so the game scene starts with both in place.
 */
#pragma once

// The real "GamePlay" scene of one level, with an ad facade kept from a stand-in boot scene.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "level/GameManager.h"
#include "services/AllAdsSettings.h"
#include "session/GameClasses.h"
#include "state/PrefKeys.h"

namespace scenetest {

struct LevelScene {
    engine::Engine engine;
    // Takes the engine's registry, so it must stay declared after the engine.
    engine::SceneLoader loader{std::filesystem::path(LONGSHOT_TEST_ASSETS) / "scenes",
                               engine.registry()};

    explicit LevelScene(int levelIndex = 0) {
        session::registerGameClasses(engine.registry());
        engine.setSceneBuilder([this](engine::Engine& e, const std::string& scene) {
            if (scene != "splash") return loader.build(e, scene);
            auto ads = std::make_shared<engine::GameObject>("AdsManager");
            ads->attach(services::AllAdsSettings::StaticClass().create());
            e.addRoot(ads);
        });
        engine.loadSceneNow("splash");
        // Stored before the load, because the scene reads its level from here.
        engine.prefs().SetInt(state::keys::Level, levelIndex);
        engine.loadSceneNow("GamePlay");
    }
    // Usable once the constructor has loaded "GamePlay".
    level::GameManager& gm() { return *level::GameManager::instance; }
};

}  // namespace scenetest
