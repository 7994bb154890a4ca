/*
 * Steps the scope sway at a fixed 60 frames a second and measures how far the aim drifts from the
 * view. The run() helper carries one AimSway through a span of time and keeps the widest yaw and
 * pitch, so the tests can set bounds without knowing the path. State builds up from run to run:
 * the spans before a check decide how much breath is left and how wide the figure has grown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kit/AimSway.h"

namespace {

using kit::AimSway;

constexpr float kFrame = 1.0f / 60;

// Runs the sway for a span of frames and returns the widest drift seen in it.
struct Drift {
    float yaw = 0, pitch = 0;
};
Drift run(AimSway& sway, float seconds, bool scoped, bool breath) {
    Drift widest;
    // Rounded to the nearest frame, as the float division may land just below a whole number and
    // cutting it would lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
        sway.step(kFrame, scoped, breath);
        widest.yaw = std::max(widest.yaw, std::fabs(sway.yaw()));
        widest.pitch = std::max(widest.pitch, std::fabs(sway.pitch()));
    }
    return widest;
}

TEST(AimSway, WithoutTheScopeTheAimIsTheViewExactly) {
    AimSway sway(7);
    // Three seconds in the scope first, so the single unscoped step has a real drift to remove.
    run(sway, 3, true, false);
    sway.step(kFrame, false, true);
    EXPECT_EQ(sway.yaw(), 0.0f);
    EXPECT_EQ(sway.pitch(), 0.0f);
    Drift unscoped = run(sway, 5, false, true);
    EXPECT_EQ(unscoped.yaw, 0.0f);
    EXPECT_EQ(unscoped.pitch, 0.0f);
    EXPECT_EQ(sway.breath(), 1.0f) << "the breath is only spent through the scope";
}

TEST(AimSway, TheFigureEasesInAndGrowsWhileTheScopeIsHeld) {
    AimSway sway(1);
    sway.step(kFrame, true, false);
    EXPECT_LT(std::fabs(sway.yaw()), 0.02f) << "no jump when the scope comes up";
    Drift early = run(sway, AimSway::kLoopTime, true, false);
    run(sway, AimSway::kGrowTime, true, false);
    // A full loop is measured, so the widest point of the figure falls inside the span.
    Drift late = run(sway, AimSway::kLoopTime, true, false);
    EXPECT_GT(early.yaw, 0.1f);
    EXPECT_LT(early.yaw, 0.7f);
    EXPECT_GT(late.yaw, 0.9f);
    EXPECT_LE(late.yaw, AimSway::kFullSize);
    EXPECT_LE(late.pitch, AimSway::kFullSize * AimSway::kPitchShare);
    EXPECT_GT(late.pitch, 0.4f);
}

TEST(AimSway, HoldingTheBreathSteadiesThenWindsThenRecovers) {
    AimSway sway(3);
    run(sway, AimSway::kGrowTime, true, false);
    // Settling: within a second the drift is a small share of the full figure.
    run(sway, 1, true, true);
    EXPECT_TRUE(sway.holdingBreath());
    Drift held = run(sway, 2, true, true);
    EXPECT_LT(held.yaw, 0.1f * AimSway::kFullSize);
    // The breath has been held for 1 + 2 = 3 seconds by now.
    EXPECT_NEAR(sway.breath(), 1 - 3 / AimSway::kBreathHoldTime, 0.01f);
    // Held to the end: winded, and wider than before, until the breath is back.
    run(sway, AimSway::kBreathHoldTime - 3 + 0.1f, true, true);
    EXPECT_TRUE(sway.winded());
    EXPECT_FALSE(sway.holdingBreath());
    run(sway, 0.5f, true, true);
    EXPECT_FALSE(sway.holdingBreath()) << "a winded shooter cannot hold the breath";
    Drift winded = run(sway, AimSway::kLoopTime / 2, true, false);
    EXPECT_GT(winded.yaw, 1.2f * AimSway::kFullSize);
    EXPECT_LE(winded.yaw, AimSway::kWinded * AimSway::kFullSize);
    EXPECT_TRUE(sway.winded());
    // The refill has been running since the breath gave out, also while the winded shooter asked
    // to hold it. So the 0.5 s and the half loop already passed are taken off, and 0.1 s is added
    // as margin.
    run(sway, AimSway::kBreathRefillTime - 0.5f - AimSway::kLoopTime / 2 + 0.1f, true, false);
    EXPECT_FALSE(sway.winded());
    EXPECT_EQ(sway.breath(), 1.0f);
    sway.step(kFrame, true, true);
    EXPECT_TRUE(sway.holdingBreath());
}

TEST(AimSway, ABreathLetGoEarlyComesBackAtTheRefillRate) {
    AimSway sway(3);
    run(sway, 2, true, true);
    EXPECT_NEAR(sway.breath(), 1 - 2 / AimSway::kBreathHoldTime, 0.01f);
    run(sway, 1, true, false);
    EXPECT_NEAR(sway.breath(), 1 - 2 / AimSway::kBreathHoldTime + 1 / AimSway::kBreathRefillTime,
                0.01f);
    EXPECT_FALSE(sway.winded());
}

TEST(AimSway, TheFigureFollowsTheSeed) {
    auto drifted = [](uint64_t seed) {
        AimSway sway(seed);
        run(sway, 2.5f, true, false);
        return std::pair{sway.yaw(), sway.pitch()};
    };
    // Compared exactly: the same seed and the same steps must give the same floats.
    EXPECT_EQ(drifted(5), drifted(5));
    EXPECT_NE(drifted(1), drifted(2));
}

TEST(AimSway, ATimeThatDoesNotMoveMovesNothing) {
    AimSway sway(1);
    run(sway, 3, true, true);
    float yaw = sway.yaw(), breath = sway.breath();
    sway.step(0, true, true);  // a frozen game
    EXPECT_EQ(sway.yaw(), yaw);
    EXPECT_EQ(sway.breath(), breath);
    // A negative step must not run the breath backwards and hand some of it back.
    sway.step(-1, true, true);
    EXPECT_EQ(sway.breath(), breath);
}

}  // namespace
