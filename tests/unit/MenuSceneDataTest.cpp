/*
 * Loads the menu's real scene data and checks what the menu code counts on finding there. The
 * fixture registers the game's classes and gives the engine a builder that passes each scene name
 * to the loader; a test then loads a scene and looks up its components. No frame is run by the
 * tests, so they see the scene as loading leaves it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "menu/GamePlayManager.h"
#include "menu/StoreControler.h"
#include "menu/Typetext.h"
#include "session/GameClasses.h"

namespace {

using engine::Engine;

// The promises the menu's data makes to the game code and to the scenarios.
class MenuSceneData : public ::testing::Test {
protected:
    MenuSceneData() : loader(std::string(LONGSHOT_TEST_ASSETS) + "/scenes", engine.registry()) {
        session::registerGameClasses(engine.registry());
        engine.setSceneBuilder(
            [this](Engine& e, const std::string& name) { loader.build(e, name); });
    }
    // Must stay declared before loader, which is constructed with this engine's registry: members
    // are built in order of declaration.
    Engine engine;
    engine::SceneLoader loader;
};

TEST_F(MenuSceneData, BothScenesBuild) {
    for (const auto& fault : loader.validateAll())
        ADD_FAILURE() << fault;
    EXPECT_NO_THROW(engine.loadSceneNow("splash"));
    EXPECT_NO_THROW(engine.loadSceneNow("MainMenu"));
}

TEST_F(MenuSceneData, ThirtyLevelButtonsStartLockedBehindTheirOverlay) {
    engine.loadSceneNow("MainMenu");
    auto* menu = engine.first<menu::GamePlayManager>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->levels.size(), 30u);
    for (size_t i = 0; i < menu->levels.size(); ++i) {
        auto& level = menu->levels[i].get();
        auto* button = level.GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << level.path();
        EXPECT_FALSE(button->pressable) << level.path();
        ASSERT_NE(level.child(0), nullptr) << level.path();
        // activeSelf asks only for the overlay's own flag, so this holds even if a parent is
        // switched off.
        EXPECT_TRUE(level.child(0)->activeSelf()) << level.path();
    }
}

TEST_F(MenuSceneData, StoreHasElevenGunsAndPricesThatRise) {
    engine.loadSceneNow("MainMenu");
    auto* store = engine.first<menu::StoreControler>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GunsModel.size(), 11u);
    ASSERT_EQ(store->gunprice.size(), 10u);
    // Strictly rising prices, with the first above zero, make every price positive.
    for (size_t i = 1; i < store->gunprice.size(); ++i)
        EXPECT_GT(store->gunprice[i], store->gunprice[i - 1]) << "gun " << i + 1;
    EXPECT_GT(store->gunprice[0], 0);
}

TEST_F(MenuSceneData, MenuHasATypingLabelLiveAtStartAndEveryRotator) {
    engine.loadSceneNow("MainMenu");
    auto* typing = engine.first<menu::Typetext>();
    ASSERT_NE(typing, nullptr);
    EXPECT_TRUE(typing->gameObject().activeInHierarchy());
    auto* label = typing->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text.empty());  // typing has begun with the first unit
    for (const char* rotator :
         {"rotatewheel", "GunRotation", "RotateGuns", "RotatCircle", "Rotatenew"}) {
        // Looked up by class name, and active in the hierarchy, which needs every parent switched
        // on too.
        auto found = engine.firstComponent(rotator);
        ASSERT_NE(found, nullptr) << rotator;
        EXPECT_TRUE(found->gameObject().activeInHierarchy()) << rotator;
    }
}

}  // namespace
