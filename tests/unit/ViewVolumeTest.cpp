/*
 * Checks which balls and swept balls a view volume keeps, and that the radius worked out for a
 * placed shape covers it. Both table-driven suites ask the one constant volume, built from a
 * projection times a view matrix, so their expected answers depend on its field, aspect and depth
 * range.
 */
#include <gtest/gtest.h>

#include "render/ViewVolume.h"

namespace {

using engine::Quat;
using engine::Vec3;
using render::Mat4;
using render::ViewVolume;

// An eye at the origin looking along +z, 60 degrees up and down, from 0.1 to 100 metres.
const ViewVolume kView(Mat4::perspective(60, 16.0f / 9, 0.1f, 100) * Mat4::view({}, Quat{}));

struct BallCase {
    const char* name;
    Vec3 centre;
    float radius;
    bool touches;
};

class ViewVolumeBalls : public ::testing::TestWithParam<BallCase> {};

TEST_P(ViewVolumeBalls, AreLeftOutOnlyWhenWhollyOutside) {
    const BallCase& c = GetParam();
    EXPECT_EQ(kView.touches(c.centre, c.radius), c.touches);
}

// At 10 metres the view reaches 10 * tan(30) * 16 / 9, about 10.26, to each side, so a ball of
// radius 1 at -10.4 still pokes in. The ball behind at -1 with radius 1.5 reaches 0.5, past the
// near plane at 0.1. A NaN centre must count as touching, since it can't be shown to be outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewVolumeBalls,
    ::testing::Values(BallCase{"Ahead", {0, 0, 10}, 1, true},
                      BallCase{"Behind", {0, 0, -10}, 1, false},
                      BallCase{"BehindButReachingPastTheEye", {0, 0, -1}, 1.5f, true},
                      BallCase{"FarLeft", {-100, 0, 10}, 1, false},
                      BallCase{"JustOverTheLeftEdge", {-10.4f, 0, 10}, 1, true},
                      BallCase{"Above", {0, 30, 10}, 1, false},
                      BallCase{"BeyondTheFarPlane", {0, 0, 120}, 5, false},
                      BallCase{"StraddlingTheFarPlane", {0, 0, 102}, 5, true},
                      BallCase{"NotANumber", {std::nanf(""), 0, 0}, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A shape and the shadow it throws along a segment: left out only when the whole sweep is
// outside one plane.
struct SweepCase {
    const char* name;
    Vec3 from, to;
    float radius;
    bool touches;
};

class ViewVolumeSweeps : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ViewVolumeSweeps, AreLeftOutOnlyWhenWhollyOutside) {
    const SweepCase& c = GetParam();
    EXPECT_EQ(kView.touchesSwept(c.from, c.to, c.radius), c.touches);
}

// Both ends outside is not enough to leave a sweep out: from x -100 to 100 each end is beyond a
// different plane, and the middle crosses the view. One NaN end must keep the sweep, even with the
// other end behind the eye.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewVolumeSweeps,
    ::testing::Values(
        SweepCase{"BehindAndStayingBehind", {0, 0, -10}, {5, -5, -20}, 1, false},
        SweepCase{"BehindButThrownIntoView", {0, 0, -10}, {0, 0, 10}, 1, true},
        SweepCase{"LeftOfTheViewThrownAcrossIt", {-100, 0, 10}, {100, 0, 10}, 1, true},
        SweepCase{"LeftAndThrownFurtherLeft", {-100, 0, 10}, {-150, -10, 10}, 1, false},
        SweepCase{"AboveAndThrownDownIntoView", {0, 30, 10}, {0, 0, 10}, 1, true},
        SweepCase{"AheadWithoutLength", {0, 0, 10}, {0, 0, 10}, 1, true},
        SweepCase{"NotANumber", {0, 0, -10}, {std::nanf(""), 0, 0}, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewVolume, APlacedShapesBallHoldsEveryCornerOfIt) {
    // Scaled unevenly, turned, then sheared by a parent scaled the other way.
    Mat4 parent = Mat4::trs({}, Quat{}, {1, 4, 1});
    Mat4 child = Mat4::trs({}, Quat::axisAngle({0, 0, 1}, 45), {3, 0.2f, 1});
    Mat4 model = parent * child;
    // Half of sqrt(3) is the distance from a unit cube's middle to its corners. There is no
    // translation, so length() below measures from the placed middle; the furthest corner lands
    // about 4.66 away.
    float ball = ViewVolume::placedRadius(model, std::sqrt(3.0f) / 2);
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                EXPECT_LE(model.transformPoint({x, y, z}).length(), ball);
}

}  // namespace
