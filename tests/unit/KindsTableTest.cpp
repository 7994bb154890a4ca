/*
 * Checks that the tables keyed by a tag, model name or theme name cover what refers to them, and
 * what each lookup answers for a name it does not know. Enemy tags lead to a kind, a rigid kind
 * leads to a model that must build, and a level's theme leads to its ambience.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AmbienceSynth.h"
#include "content/EnemyModels.h"
#include "engine/GameObject.h"
#include "level/LevelTables.h"
#include "shooter/EnemyKinds.h"

namespace {

TEST(EnemyKinds, EachKindIsKnownByItsTagAndAnUnknownTagIsASoldier) {
    struct Case {
        std::string tag;
        shooter::Surface struck;
        bool figure;
    };
    for (const Case& c :
         {Case{"Flesh", shooter::Surface::Flesh, true},
          Case{"Drone", shooter::Surface::Metal, false}, Case{"", shooter::Surface::Flesh, true},
          Case{"Scarecrow", shooter::Surface::Flesh, true}}) {
        engine::GameObject enemy("Enemy");
        enemy.tag = c.tag;
        const shooter::EnemyKind& kind = shooter::enemyKindOf(&enemy);
        EXPECT_EQ(kind.struck, c.struck) << c.tag;
        EXPECT_EQ(kind.figure, c.figure) << c.tag;
    }
    // No object at all is answered like an unknown tag, with a figure.
    EXPECT_TRUE(shooter::enemyKindOf(nullptr).figure);
}

TEST(EnemyKinds, EveryRigidKindHasItsModelAndEveryTagIsItsOwn) {
    std::vector<std::string> tags;
    for (const shooter::EnemyKind& kind : shooter::enemyKinds()) {
        // Comparing with the tags gathered so far meets each pair of kinds once.
        for (const std::string& tag : tags)
            EXPECT_NE(tag, kind.tag) << "two kinds share a tag";
        tags.emplace_back(kind.tag);
        // Figures are passed over: only a rigid kind's model name is asked of EnemyModels.
        if (kind.figure) continue;
        std::vector<render::MeshInstance> meshes;
        EXPECT_TRUE(content::EnemyModels::build(kind.model, render::Mat4{}, 0, false, meshes))
            << "no model \"" << kind.model << "\" for the kind tagged " << kind.tag;
        EXPECT_FALSE(meshes.empty()) << kind.tag;
    }
    std::vector<render::MeshInstance> meshes;
    // An unknown model is refused and must leave the output list as it was.
    EXPECT_FALSE(content::EnemyModels::build("scarecrow", render::Mat4{}, 0, false, meshes));
    EXPECT_TRUE(meshes.empty());
}

TEST(Themes, EveryLevelsThemeHasItsAirAndAnUnknownOneHasNone) {
    for (size_t i = 0; i < level::kLevelThemes.size(); ++i)
        EXPECT_TRUE(audio::AmbienceSynth::knows(level::kLevelThemes[i]))
            << "level " << i + 1 << ": no ambience for the theme \"" << level::kLevelThemes[i]
            << "\"";
    EXPECT_FALSE(audio::AmbienceSynth::knows("moon"));
    EXPECT_TRUE(audio::AmbienceSynth::place("moon").empty());
}

}  // namespace
