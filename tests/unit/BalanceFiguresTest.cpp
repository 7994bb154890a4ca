/*
 * Checks the arithmetic of a run's hardness and of a level's summary with hand-made results. A
 * lost run counts as 1; a won one adds half the share of the countdown used to half the share of
 * health lost, each share kept within 0 and 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "balance/BalanceReport.h"
#include "balance/BalanceRun.h"

namespace {

balance::BalanceResult run(bool won, float timeLeft, int stars, float damage) {
    balance::BalanceResult r;
    r.level = 4;
    r.won = won;
    r.outcome = won ? "win" : "killed";
    r.timeLeft = timeLeft;
    r.stars = stars;
    r.damageTaken = damage;
    r.maximumHitPoints = 250;
    r.shots = 4;
    r.hits = 3;
    return r;
}

TEST(BalanceFiguresTest, HardnessOfARunWeighsTimeUsedAndHealthLost) {
    struct Case {
        const char* what;
        balance::BalanceResult result;
        double want;
    } cases[] = {
        {"a loss", run(false, 100, 0, 10), 1},
        {"won at once, unhurt", run(true, 120, 3, 0), 0},
        {"half the time, half the health", run(true, 60, 2, 125), 0.5},
        {"top-ups hide no damage: more than a full health counts as one", run(true, 120, 3, 600),
         0.5},
        {"a countdown past its start counts no time used", run(true, 130, 3, 0), 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.result.hardness(120), c.want) << c.what;
}

TEST(BalanceFiguresTest, ALevelsTimeAndHealthAreOverItsWinsAndItsStarsOverEveryRun) {
    // The first run used 30 of 120 seconds unhurt, which gives 0.125; the second used 90 and lost
    // all its health, 0.375 + 0.5.
    auto f = balance::BalanceReport::figuresOf(
        {run(true, 90, 3, 0), run(true, 30, 1, 250), run(false, 0, 0, 300), run(false, 0, 0, 0)});
    EXPECT_EQ(f.runs, 4);
    EXPECT_EQ(f.wins, 2);
    EXPECT_DOUBLE_EQ(f.winRate, 0.5);
    // Time left is (90 + 30) / 2, but stars are (3 + 1 + 0 + 0) / 4.
    EXPECT_DOUBLE_EQ(f.timeLeft, 60);
    EXPECT_DOUBLE_EQ(f.stars, 1);
    EXPECT_DOUBLE_EQ(f.accuracy, 0.75);
    // (0.125 + 0.875 + 1 + 1) / 4
    EXPECT_DOUBLE_EQ(f.difficulty, 0.75);
}

}  // namespace
