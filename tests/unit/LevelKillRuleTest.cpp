/*
 * Checks what a level does with the kit's kill and top-up events, using the real scene. The tests
 * post events or strike enemies directly, then read the kill count, the balance, the saved cash
 * and the panels before another frame runs, which proves the handling is immediate. Frames are run
 * afterwards only for the delayed win screens. Each test case builds its own level, so counts
 * start from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "kit/Damage.h"
#include "kit/MinimapMarker.h"
#include "level/KillTargets.h"
#include "level/Timer.h"
#include "shooter/EnemyHealth.h"
#include "shooter/ShooterEvents.h"

namespace {

using scenetest::LevelScene;

constexpr double kFrameSeconds = 1.0 / 60;

// The level's own rules for the kit's reports, on the real scene: the kill count, the cash
// and the win are the level's, heard the moment the kit posts.
struct ReportedLevel : LevelScene {
    std::vector<std::string> outcomes;  // the analytics events, in order

    // The base class has already loaded the scene when the listener is added, so outcomes holds
    // only what is traced from the first frame on.
    explicit ReportedLevel(int levelIndex) : LevelScene(levelIndex) {
        engine.trace().addListener([this](const std::string& kind, const engine::Trace::Fields& f) {
            if (kind == "analytics") outcomes.push_back(f.at("name").get<std::string>());
        });
        engine.frame(kFrameSeconds);
    }
    // Posts the report alone, without an enemy: no object is hurt, and the marker stays at its
    // default.
    void kill(bool counted) {
        shooter::EnemyKilled killed;
        killed.fromPlayer = true;
        killed.counted = counted;
        engine.events().post(killed);
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            engine.frame(kFrameSeconds);
    }
    int32_t savedCash() { return engine.prefs().GetInt(state::keys::Cash); }
};

TEST(LevelKills, EveryDeathPaysOnlyCountedOnesCountAndTheExactTargetStartsTheWinOnce) {
    ReportedLevel level(0);
    auto& gm = level.gm();
    // The steps below rely on a target of three, so a changed table stops the test here instead of
    // producing misleading failures.
    ASSERT_EQ(level::kKillTargets[0], 3);
    level.kill(true);
    level.kill(false);  // pays, does not count
    level.kill(true);
    EXPECT_EQ(gm.enemyKilled, 2);
    EXPECT_TRUE(gm.UICanvesOne->activeSelf());
    level.kill(true);  // the third counted kill: the win starts in the same moment
    EXPECT_EQ(gm.enemyKilled, 3);
    EXPECT_FALSE(gm.UICanvesOne->activeSelf());
    EXPECT_FALSE(level::Timer::timerIsRunning);
    level.kill(true);  // counts on, without a second win
    EXPECT_EQ(gm.enemyKilled, 4);
    // Five kills at 150 each make 750: the uncounted one and the one after the win pay as well.
    EXPECT_EQ(gm.EnemykilledCurrencyScore, 750);
    EXPECT_EQ(level.savedCash(), 750);

    level.seconds(2.1);
    EXPECT_TRUE(gm.WinPanel->activeSelf());
    level.seconds(0.5);  // the stars 2.5 s after the final kill
    EXPECT_TRUE(gm.StarOne->activeSelf());
    // Three more seconds give a wrongly started second win time to report itself, so the single
    // entry below means something.
    level.seconds(3);
    EXPECT_EQ(level.outcomes, (std::vector<std::string>{"fps_lvl1_win"}));
}

TEST(LevelKills, ALevelOutsideTheTableCountsNothingButStillPays) {
    // One index lies before the start of the target table and the other past its end.
    for (int levelIndex : {-1, 30}) {
        ReportedLevel level(levelIndex);
        level.kill(true);
        EXPECT_EQ(level.gm().enemyKilled, 0) << levelIndex;
        EXPECT_EQ(level.gm().EnemykilledCurrencyScore, 150) << levelIndex;
        EXPECT_EQ(level.savedCash(), 150) << levelIndex;
    }
}

TEST(LevelKills, AKillInTheSceneIsCountedWithinTheBlowAndLeavesTheMinimap) {
    ReportedLevel level(0);
    auto& gm = level.gm();
    kit::DamageInfo lethal;
    // Large enough to kill each enemy in the group with one blow.
    lethal.amount = 1000;
    lethal.fromPlayer = true;
    int32_t counted = 0;
    for (const auto& enemy : gm.enemyGroups[0]->children()) {
        auto* health = enemy->GetComponent<shooter::EnemyHealth>();
        ASSERT_NE(health, nullptr) << enemy->path();
        health->Damage(lethal);
        // Only enemies tagged "Flesh" are expected to count. The others die and pay, but leave the
        // count and their minimap marker alone.
        counted += enemy->tag == "Flesh";
        SCOPED_TRACE(enemy->path());
        EXPECT_EQ(gm.enemyKilled, counted);  // no frame has run since the blow
        if (auto* marker = enemy->GetComponentInChildren<kit::MinimapMarker>()) {
            EXPECT_EQ(marker->switchedOff(), enemy->tag == "Flesh");
        }
    }
    // Without this, a group with no counted enemy would pass by comparing zero with zero.
    EXPECT_GT(counted, 0);
    EXPECT_EQ(level.savedCash(), 150 * static_cast<int32_t>(gm.enemyGroups[0]->children().size()));
}

TEST(LevelCash, ATopUpComesOffTheSavedCashAndTheLevelsBalanceAlike) {
    ReportedLevel level(0);
    // The saved cash and the level's balance are separate stores, so both are set to 650. A price
    // of 500 must then leave 150 in each.
    level.engine.prefs().SetInt(state::keys::Cash, 650);
    level.gm().EnemykilledCurrencyScore = 650;
    level.engine.events().post(shooter::TopUpBought{shooter::TopUp::Grenade, 500});
    EXPECT_EQ(level.savedCash(), 150);
    EXPECT_EQ(level.gm().EnemykilledCurrencyScore, 150);
}

}  // namespace
