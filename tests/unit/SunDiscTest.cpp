/*
 * Checks the pixel rectangle that bounds() gives for the sun against a separate projection of the
 * disc. The first suite aims a camera, takes the bounds, then puts the disc's middle and edge
 * through the camera's matrices and expects the points that land in the viewport to lie in the
 * rectangle too. The second expects no rectangle when the camera is turned away or the sun's size
 * is 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/Mat4.h"
#include "render/SunDisc.h"

namespace {

using engine::Quat;
using engine::Vec3;
using render::CameraView;
using render::Mat4;
using render::SunDisc;

constexpr float kSunSize = 3000;  // as sharp a disc as a place draws

struct DiscCase {
    const char* name;
    // Degrees, with a negative pitch looking up: pitch -19.5 faces a sun at elevation 19.5.
    float yaw, pitch, fieldOfView, aspect;
    SunDisc::Pixels viewport;
    float sunAzimuth, sunElevation;  // degrees; where the sun is seen from the ground
};

// A unit vector with y up: azimuth 0 is +z, and azimuth 90 at elevation 0 gives (1, 0, 0).
Vec3 towards(float azimuth, float elevation) {
    const float az = azimuth * static_cast<float>(engine::kPi) / 180;
    const float el = elevation * static_cast<float>(engine::kPi) / 180;
    return {std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el)};
}

// Where a direction falls in the viewport through the camera's own matrices, as the shapes
// are drawn: false when it is behind the eye.
bool project(const CameraView& camera, const SunDisc::Pixels& viewport, const Vec3& direction,
             float& px, float& py) {
    const Mat4 viewProj = camera.projection() * camera.viewMatrix();
    // The distance cancels when x and y are divided by w, so any positive length in place of 500
    // gives the same pixel.
    const Vec3 at = camera.eye + direction * 500;
    float clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = viewProj.at(row, 0) * at.x + viewProj.at(row, 1) * at.y +
                    viewProj.at(row, 2) * at.z + viewProj.at(row, 3);
    if (clip[3] <= 0) return false;
    // Maps -1..1 onto the viewport from its own corner, without turning y over: at (0, 140) with
    // 1280 by 720 pixels, the middle of the view lands on (640, 500).
    px = static_cast<float>(viewport.x) + (clip[0] / clip[3] + 1) / 2 * static_cast<float>(viewport.width);
    py = static_cast<float>(viewport.y) + (clip[1] / clip[3] + 1) / 2 * static_cast<float>(viewport.height);
    return true;
}

// Two directions at right angles to `d`.
void across(const Vec3& d, Vec3& a, Vec3& b) {
    // Crossing with an axis nearly parallel to `d` gives almost zero, which has no steady
    // direction to normalize, so steep directions use x instead of up.
    a = (std::fabs(d.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}).cross(d).normalized();
    b = d.cross(a).normalized();
}

class SunDiscBounds : public ::testing::TestWithParam<DiscCase> {};

// Every pixel the disc can light, out to its faded edge, is inside the bounds; the bounds
// stay inside the viewport.
TEST_P(SunDiscBounds, HoldTheWholeDiscInsideTheViewport) {
    const DiscCase& c = GetParam();
    CameraView camera;
    camera.eye = {5, 1.7f, -3};
    camera.rotation = Quat::euler(c.pitch, c.yaw, 0);
    camera.fieldOfView = c.fieldOfView;
    camera.aspect = c.aspect;
    const Vec3 toSun = towards(c.sunAzimuth, c.sunElevation);
    // bounds() takes the way the light travels, the opposite of the direction towards the sun.
    const auto bounds = SunDisc::bounds(camera, toSun * -1.0f, kSunSize, c.viewport);
    ASSERT_TRUE(bounds.has_value());
    EXPECT_GE(bounds->x, c.viewport.x);
    EXPECT_GE(bounds->y, c.viewport.y);
    EXPECT_LE(bounds->x + bounds->width, c.viewport.x + c.viewport.width);
    EXPECT_LE(bounds->y + bounds->height, c.viewport.y + c.viewport.height);

    Vec3 a, b;
    across(toSun, a, b);
    const float edge = SunDisc::edgeAngle(kSunSize);
    int seen = 0;
    for (int step = 0; step <= 64; ++step) {
        // The middle, then points round the edge.
        const float turn = static_cast<float>(step) * 2 * static_cast<float>(engine::kPi) / 64;
        // cos(edge) along the sun plus sin(edge) across it lies exactly `edge` radians from the
        // middle. Step 64 is a full turn, so it covers the edge point that step 0 gives up to the
        // middle.
        const Vec3 d = step == 0 ? toSun
                                 : (toSun * std::cos(edge) +
                                    (a * std::cos(turn) + b * std::sin(turn)) * std::sin(edge))
                                       .normalized();
        float px = 0, py = 0;
        if (!project(camera, c.viewport, d, px, py)) continue;
        if (px < c.viewport.x || py < c.viewport.y || px > c.viewport.x + c.viewport.width ||
            py > c.viewport.y + c.viewport.height)
            continue;  // off the view: nothing to draw there
        ++seen;
        EXPECT_GE(px, bounds->x) << "step " << step;
        EXPECT_LE(px, bounds->x + bounds->width) << "step " << step;
        EXPECT_GE(py, bounds->y) << "step " << step;
        EXPECT_LE(py, bounds->y + bounds->height) << "step " << step;
    }
    // Points off the view are skipped without failing, so a case aimed away from the sun would
    // otherwise pass with nothing checked.
    EXPECT_GT(seen, 0) << "the case shows no part of the disc";
}

// In HalfOffTheTopEdge the view looks up 1.2 degrees and has 30 more above that, so its top edge
// at 31.2 cuts through the disc's middle. The boxed cases catch bounds that forget the viewport's
// corner.
INSTANTIATE_TEST_SUITE_P(
    Views, SunDiscBounds,
    ::testing::Values(
        DiscCase{"InTheMiddle", 74, -19.5f, 60, 16.0f / 9, {0, 0, 640, 360}, 74, 19.5f},
        DiscCase{"OffToTheRight", 49, -19.5f, 60, 16.0f / 9, {0, 0, 1280, 720}, 74, 19.5f},
        DiscCase{"NearTheCorner", 40, -2, 60, 16.0f / 9, {0, 0, 1280, 720}, 74, 19.5f},
        DiscCase{"Letterboxed", 49, -19.5f, 60, 16.0f / 9, {0, 140, 1280, 720}, 74, 19.5f},
        DiscCase{"PillarBoxed", 49, -19.5f, 60, 16.0f / 9, {160, 0, 960, 540}, 74, 19.5f},
        DiscCase{"ThroughTheScope", 74.3f, -19.3f, 4, 16.0f / 9, {0, 0, 1280, 720}, 74, 19.5f},
        DiscCase{"HighSunLookingUp", 161, -60, 70, 4.0f / 3, {0, 0, 800, 600}, 161, 39.5f},
        DiscCase{"HalfOffTheTopEdge", 74, -1.2f, 60, 16.0f / 9, {0, 0, 1280, 720}, 74, 31.2f}),
    [](const auto& info) { return std::string(info.param.name); });

struct HiddenCase {
    const char* name;
    float yaw;
    float sunSize;
};

class SunDiscHidden : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(SunDiscHidden, HasNoBounds) {
    CameraView camera;
    // Yaw 74 faces the sun's azimuth, so the 180 and 100 added in the cases are the degrees turned
    // away from it.
    camera.rotation = Quat::euler(0, GetParam().yaw, 0);
    const auto bounds = SunDisc::bounds(camera, towards(74, 19.5f) * -1.0f, GetParam().sunSize,
                                        {0, 0, 1280, 720});
    EXPECT_FALSE(bounds.has_value());
}

INSTANTIATE_TEST_SUITE_P(Views, SunDiscHidden,
                         ::testing::Values(HiddenCase{"Behind", 74 + 180, kSunSize},
                                           HiddenCase{"FarOffToTheSide", 74 + 100, kSunSize},
                                           HiddenCase{"NoDisc", 74, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
