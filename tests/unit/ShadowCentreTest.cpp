#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "render/ShadowCentre.h"

namespace {

using render::ShadowCentre;
using Place = ShadowCentre::Place;

constexpr float kTexel = 180.0f / 512;  // a 512 map over 90 metres either side

bool sameBits(const Place& a, const Place& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool onTexels(const Place& p, float texel) {
    for (float v : {p.across, p.up, p.depth}) {
        const float steps = v / texel;
        if (std::fabs(steps - std::round(steps)) > 1e-3f) return false;
    }
    return true;
}

struct DriftCase {
    const char* name;
    Place step;  // the wanted place's move each frame
    int frames;
    int mostMoves;  // times the centre may move over those frames
};

class ShadowCentreDrift : public ::testing::TestWithParam<DriftCase> {};

// However the wanted place drifts, the centre stands on whole texels, never further from it
// than the drift allowed, and moves only as often as that drift needs.
TEST_P(ShadowCentreDrift, FollowsInFewStepsAndStaysClose) {
    const DriftCase& c = GetParam();
    ShadowCentre centre;
    Place wanted{12.3f, -40.7f, 230.1f};
    Place last = centre.follow(wanted, kTexel);
    int moves = 0;
    const float allowed = (ShadowCentre::kDriftTexels + 1) * kTexel;
    for (int frame = 0; frame < c.frames; ++frame) {
        wanted = {wanted.across + c.step.across, wanted.up + c.step.up,
                  wanted.depth + c.step.depth};
        const Place placed = centre.follow(wanted, kTexel);
        EXPECT_TRUE(onTexels(placed, kTexel)) << "frame " << frame;
        EXPECT_LE(std::fabs(placed.across - wanted.across), allowed) << "frame " << frame;
        EXPECT_LE(std::fabs(placed.up - wanted.up), allowed) << "frame " << frame;
        EXPECT_LE(std::fabs(placed.depth - wanted.depth), allowed) << "frame " << frame;
        if (!sameBits(placed, last)) ++moves;
        last = placed;
    }
    EXPECT_LE(moves, c.mostMoves);
}

INSTANTIATE_TEST_SUITE_P(
    Drifts, ShadowCentreDrift,
    ::testing::Values(
        DriftCase{"StandingStill", {0, 0, 0}, 600, 0},
        // The sway of a held aim: a few centimetres either way, never a move.
        DriftCase{"Trembling", {0.01f, -0.01f, 0.005f}, 200, 0},
        // A slow turn: 0.02 m a frame ahead of the eye, 12 m in all.
        DriftCase{"TurningSlowly", {0.02f, 0.0f, 0.01f}, 600, 3},
        // A quick turn across the sun's view.
        DriftCase{"TurningFast", {0.5f, 0.2f, -0.3f}, 120, 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShadowCentre, MovesAtOnceForAnotherTexelSize) {
    ShadowCentre centre;
    const Place wanted{10.1f, 20.2f, 30.3f};
    const Place small = centre.follow(wanted, kTexel);
    const Place large = centre.follow(wanted, kTexel * 2);
    EXPECT_TRUE(onTexels(large, kTexel * 2));
    EXPECT_FALSE(sameBits(small, large));
}

}  // namespace
