/*
 * Checks that the compiled level tables, the JSON level file and the built scene tell the same
 * story, level by level. The table test reads the file on its own and compares numbers, while the
 * scene tests build a fresh LevelScene and use a zero-based level index to pair a table row with
 * its environment, enemy group and reinforcements. Field names are looked up in the reflected
 * GameManager class, where the level number in a name is the index plus one. Two last tests pin
 * plain functions that need no scene: the timer text and the star bands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "LevelSceneFixture.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "level/GameManager.h"
#include "level/KillTargets.h"
#include "level/LevelTables.h"
#include "level/Timer.h"
#include "services/AllAdsSettings.h"
#include "session/GameClasses.h"
#include "state/PrefKeys.h"

namespace {

using engine::Engine;
using engine::GameObject;
using level::GameManager;

using LevelScene = scenetest::LevelScene;

// The levels of assets/levels.json, as the tools read them.
const nlohmann::json& levelFile() {
    // The file is parsed at the first call and kept, so every test shares one array. The lambda
    // returns by value, which copies "levels" out before the parsed document goes away. A file
    // that cannot be read makes parse() throw.
    static const nlohmann::json levels = [] {
        std::ifstream in(std::filesystem::path(LONGSHOT_TEST_ASSETS) / "levels.json");
        return nlohmann::json::parse(in)["levels"];
    }();
    return levels;
}

// The game's C++ table is made from assets/levels.json by the build: read here on its own,
// the file must give the same numbers, level by level.
TEST(GamePlayScene, TheGameTableIsTheLevelFile) {
    const auto& rows = levelFile();
    // This must be an ASSERT: the loop indexes rows by the table's level count, and indexing a
    // const JSON array past its end is undefined.
    ASSERT_EQ(rows.size(), static_cast<size_t>(level::kLevelCount));
    for (int i = 0; i < level::kLevelCount; ++i) {
        SCOPED_TRACE(level::environmentFieldName(i));
        const auto& row = rows[i];
        EXPECT_EQ(level::kKillTargets[i], row["kills"].get<int32_t>());
        const auto& spot = level::kPlayerSpots[i];
        // A null "spot" means the level does not move the player, so there are no coordinates to
        // compare; "turn" is checked either way.
        EXPECT_EQ(spot.moves, !row["spot"].is_null());
        if (spot.moves) {
            // The file gives x and z only, as a pair. The height is one constant shared by the
            // levels that move the player.
            EXPECT_FLOAT_EQ(spot.position.x, row["spot"][0].get<float>());
            EXPECT_FLOAT_EQ(spot.position.z, row["spot"][1].get<float>());
            EXPECT_FLOAT_EQ(spot.position.y, level::kPlayerHeight);
        }
        EXPECT_FLOAT_EQ(spot.turnDegrees, row["turn"].get<float>());
        const auto& steps = row["reinforcements"];
        const auto& table = level::kReinforcements[i];
        // Stops the test on a length mismatch, before the loop below reads table steps that may
        // not exist. Each step in the file is a triple: kill count, first enemy, last enemy.
        ASSERT_EQ(table.stepCount(), static_cast<int>(steps.size()));
        for (size_t s = 0; s < steps.size(); ++s) {
            EXPECT_EQ(table.steps[s].killCount, steps[s][0].get<int32_t>());
            EXPECT_EQ(table.steps[s].firstEnemy, steps[s][1].get<int32_t>());
            EXPECT_EQ(table.steps[s].lastEnemy, steps[s][2].get<int32_t>());
        }
    }
}

TEST(GamePlayScene, EveryLevelCanBeSetUpAndHoldsWhatPlayNeeds) {
    LevelScene world;
    auto& gm = world.gm();
    int drones = 0;
    for (int i = 0; i < level::kLevelCount; ++i) {
        SCOPED_TRACE(level::environmentFieldName(i));
        auto env = gm.levelEnvironments[i].lock();
        auto group = gm.enemyGroups[i].lock();
        ASSERT_TRUE(env && group);
        bool metal = false, wall = false;
        for (const auto& o : env->children()) {
            // Only direct children of the environment are looked at; one match of each sort is
            // enough, as |= keeps an earlier hit.
            metal |= o->layer == 0 && o->tag == "Metal";
            wall |= o->layer == 0 && o->tag.empty() && o->name == "Wall";
        }
        EXPECT_TRUE(metal && wall);
        // A level that does not move the player is measured from where the rig already stands.
        engine::Vec3 spot = level::kPlayerSpots[i].moves ? level::kPlayerSpots[i].position
                                                         : gm.PlayerOne->position();
        auto inRange = [&](const GameObject& enemy) {
            engine::Vec3 d = enemy.position() - spot;
            // Height is left out, so an enemy on a roof is judged by its ground distance: an
            // offset of (12, 9, 16) counts as 20 and is just in range.
            float flat = std::sqrt(d.x * d.x + d.z * d.z);
            return flat >= 20 && flat <= 120;
        };
        int flesh = 0;
        for (const auto& enemy : group->children()) {
            EXPECT_NE(enemy->layer, 0);
            EXPECT_TRUE(inRange(*enemy)) << enemy->path();
            if (enemy->tag == "Flesh") {
                ++flesh;
                EXPECT_TRUE(enemy->findChild("head") && enemy->findChild("body"));
            } else {
                ++drones;
                EXPECT_EQ(i, 0) << enemy->path();
            }
        }
        const auto& row = level::kReinforcements[i];
        // Stays 0 for a level without reinforcements, where the group must then hold exactly the
        // kill target.
        int largestBatch = 0;
        for (int s = 0; s < row.stepCount(); ++s)
            largestBatch =
                std::max(largestBatch, row.steps[s].lastEnemy - row.steps[s].firstEnemy + 1);
        // Group and reserve together exceed the target by the largest batch. For example, a target
        // of 10 with a reserve of 4 arriving as enemies 1-2 and 3-4 needs 10 - 4 + 2 = 8 flesh
        // enemies in the group. Drones are not part of this sum.
        EXPECT_EQ(flesh, level::kKillTargets[i] - row.enemyCount() + largestBatch);
        for (int k = 0; k < row.enemyCount(); ++k) {
            // The reserve of all levels lies in one flat array, so a level's k-th entry is found
            // from that level's offset. The name function counts both level and enemy from one,
            // hence the two additions.
            auto enemy = gm.reinforcements[level::reinforcementOffset(i) + k].lock();
            ASSERT_TRUE(enemy);
            EXPECT_EQ(enemy->name, level::reinforcementFieldName(i + 1, k + 1));
            // Reinforcements are in the scene from the start but switched off.
            EXPECT_FALSE(enemy->activeSelf());
            EXPECT_EQ(enemy->tag, "Flesh");
            EXPECT_TRUE(inRange(*enemy)) << enemy->path();
        }
    }
    EXPECT_EQ(drones, 1);
}

// The scene's generator keeps its own copy of the spots: each level's environment and
// enemy group stand where the controller puts the player on that level.
TEST(GamePlayScene, EveryLevelIsBuiltAroundItsOwnSpot) {
    LevelScene world;
    auto& gm = world.gm();
    engine::Vec3 rigStart = gm.PlayerOne->position();  // level one's spot: the rig's own
    for (int i = 0; i < level::kLevelCount; ++i) {
        SCOPED_TRACE(level::environmentFieldName(i));
        const auto& spot = level::kPlayerSpots[i];
        engine::Vec3 want = spot.moves ? spot.position : rigStart;
        for (const auto& placed : {gm.levelEnvironments[i].lock(), gm.enemyGroups[i].lock()}) {
            ASSERT_TRUE(placed);
            // Only the ground position is compared; the placed objects may stand at another height
            // than the player.
            EXPECT_NEAR(placed->position().x, want.x, 1e-4);
            EXPECT_NEAR(placed->position().z, want.z, 1e-4);
        }
        EXPECT_EQ(spot.turnDegrees, levelFile()[i]["turn"].get<float>());
    }
}

TEST(GamePlayScene, FieldNamesKeepTheirOddSpellings) {
    // The reflected class description is enough here, so no scene is built.
    const auto& info = GameManager::StaticClass();
    for (const char* name :
         {"LevelEnvTwentyOne", "ETEightteen", "L2Enemyone", "L2EnemyThree", "L10EnemFour",
          "L9EnemyFour", "L14EnemThirteen", "L19EnemyThirteen", "L25EnemTwentyFour",
          "L21EnemyTwentyone", "L30EnemyTwentyNine", "L18EnemyEightteen"})
        EXPECT_TRUE(info.field(name)) << name;
    // Near misses of the names above: a regular spelling must not exist beside the odd one.
    for (const char* name : {"ETEighteen", "L1Enemyone", "L2EnemyFour", "L10EnemyFour",
                             "L19EnemThirteen", "L30EnemyThirty"})
        EXPECT_FALSE(info.field(name)) << name;

    // Every reinforcement of the level file has exactly one of the two spellings; 43 of them
    // drop the y (enemy 4 on 21 levels, enemy 13 on 16, enemy 24 on 6).
    static const char* const kWords[] = {
        "one",        "Two",       "Three",       "Four",        "Five",        "Six",
        "Seven",      "Eight",     "Nine",        "Ten",         "Eleven",      "Twelve",
        "Thirteen",   "Fourteen",  "Fifteen",     "Sixteen",     "Seventeen",   "Eightteen",
        "Nineteen",   "Twenty",    "Twentyone",   "TwentyTwo",   "TwentyThree", "TwentyFour",
        "TwentyFive", "TwentySix", "TwentySeven", "TwentyEight", "TwentyNine"};
    int withoutY = 0, total = 0;
    // Skips the first level. Should it ever gain reinforcements, the total compared with the whole
    // file below would come out short and fail.
    for (int index = 1; index < level::kLevelCount; ++index) {
        for (int k = 1; k <= level::kReinforcements[index].enemyCount(); ++k) {
            std::string number = std::to_string(index + 1);
            bool full = info.field("L" + number + "Enemy" + kWords[k - 1]) != nullptr;
            bool short_ = info.field("L" + number + "Enem" + kWords[k - 1]) != nullptr;
            // On two bools, unequal means exactly one is true, so a missing field fails as well as
            // a doubled one.
            EXPECT_NE(full, short_) << number << " " << kWords[k - 1];
            withoutY += short_;
            ++total;
        }
    }
    int inFile = 0;
    // Enemies are numbered from one through the steps, so the last enemy of the last step is the
    // level's count.
    for (const auto& row : levelFile())
        if (!row["reinforcements"].empty()) inFile += row["reinforcements"].back()[2].get<int>();
    EXPECT_EQ(total, inFile);
    EXPECT_EQ(total, level::kReinforcementTotal);
    EXPECT_EQ(withoutY, 43);
}

TEST(GamePlayScene, HiddenRigAndNoLevelShownForAnIndexOutOfRange) {
    // One index below the first level and one past the last.
    for (int index : {-1, 30}) {
        LevelScene world(index);
        auto& gm = world.gm();
        EXPECT_FALSE(gm.PlayerOne->activeSelf());
        for (int i = 0; i < level::kLevelCount; ++i) {
            EXPECT_TRUE(gm.levelEnvironments[i]->activeSelf());  // as the scene made them
            EXPECT_TRUE(gm.enemyGroups[i]->activeSelf());
        }
    }
}

TEST(Timer, ShowsWholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Seconds are cut, not rounded: 59.9 shows 00:59. Negative time and NaN show zero, and minutes
    // may grow past two digits, as 6000 / 60 = 100 does.
    for (Case c :
         {Case{120, "02:00"}, Case{119, "01:59"}, Case{60, "01:00"}, Case{59.9f, "00:59"},
          Case{0.5f, "00:00"}, Case{-0.01f, "00:00"}, Case{6000, "100:00"}, Case{NAN, "00:00"}})
        EXPECT_EQ(level::Timer::display(c.seconds), c.shown) << c.seconds;
}

TEST(GameManager, StarBands) {
    struct Case {
        float hitPoints;
        int stars;
    };
    // Each pair of cases sits on both sides of a band's edge, and the edge itself belongs to the
    // upper band: 230 gives three stars, 229.99 two. Hit points from 60 up to 70 give none, below
    // 60 one.
    for (Case c :
         {Case{250, 3}, Case{230, 3}, Case{229.99f, 2}, Case{150, 2}, Case{149.9f, 1}, Case{70, 1},
          Case{69.99f, 0}, Case{60, 0}, Case{59.99f, 1}, Case{0, 1}, Case{-40, 1}, Case{NAN, 0}})
        EXPECT_EQ(GameManager::starsFor(c.hitPoints), c.stars) << c.hitPoints;
}

}  // namespace
