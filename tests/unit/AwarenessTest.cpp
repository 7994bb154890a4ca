#include <gtest/gtest.h>

#include "kit/Awareness.h"

// A soldier is sure of the player only after enough plain sight, sooner near than far and
// sooner the keener he is; out of sight his suspicion drains; once sure he stays sure.

namespace {

using kit::Awareness;

constexpr float kFarRange = 160;
constexpr float kLook = 0.25f;

TEST(Awareness, SecondsOfPlainSightGrowWithDistanceAndShrinkWithKeenness) {
    struct Case {
        float distance, keenness, seconds;
    } cases[] = {
        {5, 1, Awareness::kNearSeconds},  // nearer than the near range: as near
        {Awareness::kNearRange, 1, Awareness::kNearSeconds},
        {(Awareness::kNearRange + kFarRange) / 2, 1,
         (Awareness::kNearSeconds + Awareness::kFarSeconds) / 2},
        {kFarRange, 1, Awareness::kFarSeconds},
        {kFarRange + 50, 1, Awareness::kFarSeconds},  // beyond his sight: no slower
        {Awareness::kNearRange, 2, Awareness::kNearSeconds / 2},
        {kFarRange, 0.5f, Awareness::kFarSeconds * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m, keenness " << c.keenness);
        EXPECT_FLOAT_EQ(Awareness::secondsToAlert(c.distance, kFarRange, c.keenness), c.seconds);
    }
}

// Looks every quarter second at a player 25 m off: 1.5 s to be sure.
TEST(Awareness, FillsWhileSeenDrainsWhenNotAndStaysSureOnceSure) {
    Awareness a;
    EXPECT_EQ(a.state(), Awareness::State::Unaware);
    for (int i = 0; i < 4; ++i)
        a.look(true, Awareness::kNearRange, kFarRange, 1, kLook);
    EXPECT_EQ(a.state(), Awareness::State::Suspicious);
    EXPECT_NEAR(a.level(), 1.0f / 1.5f, 1e-5f);
    // A second out of sight takes off a quarter; long enough takes it all, and no further.
    for (int i = 0; i < 4; ++i)
        a.look(false, 0, kFarRange, 1, kLook);
    EXPECT_NEAR(a.level(), 1.0f / 1.5f - Awareness::kDrainPerSecond, 1e-5f);
    for (int i = 0; i < 40; ++i)
        a.look(false, 0, kFarRange, 1, kLook);
    EXPECT_EQ(a.state(), Awareness::State::Unaware);
    EXPECT_FLOAT_EQ(a.level(), 0);
    // Seen for a moment less than his time: still not sure; one more look: sure.
    for (int i = 0; i < 5; ++i)
        a.look(true, Awareness::kNearRange, kFarRange, 1, kLook);
    EXPECT_EQ(a.state(), Awareness::State::Suspicious);
    a.look(true, Awareness::kNearRange, kFarRange, 1, kLook);
    EXPECT_EQ(a.state(), Awareness::State::Alerted);
    for (int i = 0; i < 40; ++i)
        a.look(false, 0, kFarRange, 1, kLook);
    EXPECT_EQ(a.state(), Awareness::State::Alerted);
}

TEST(Awareness, ASentryStartsHalfSureAndAnAlertIsAtOnce) {
    Awareness sentry;
    sentry.prime(0.5f);
    EXPECT_EQ(sentry.state(), Awareness::State::Suspicious);
    sentry.prime(0.2f);  // priming never lowers it
    EXPECT_FLOAT_EQ(sentry.level(), 0.5f);
    Awareness heard;
    heard.alert();
    EXPECT_EQ(heard.state(), Awareness::State::Alerted);
}

}  // namespace
