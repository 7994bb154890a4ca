#include <gtest/gtest.h>

#include <vector>

#include "render/PlaceLights.h"

namespace {

using engine::Vec3;
using render::EnvironmentLook;
using render::Mat4;
using render::MeshInstance;
using render::PlaceLights;
using render::Rgba;

EnvironmentLook night() {
    EnvironmentLook look;
    look.sunStrength = 0.5f;  // the moon
    look.windowsLit = 0.45f;
    return look;
}

MeshInstance lamp(const Vec3& at) {
    MeshInstance m{
        render::Shape::Box, Mat4::trs(at, {}, {0.5f, 0.2f, 0.8f}), {Rgba{1.0f, 0.85f, 0.56f, 1}}};
    m.material.glow = true;
    return m;
}

// A block of flats 10 m wide and deep and 20 m tall standing on the ground round x = 0.
MeshInstance block() {
    MeshInstance m{
        render::Shape::Box, Mat4::trs({0, 10, 0}, {}, {10, 20, 10}), {Rgba{0.3f, 0.3f, 0.35f, 1}}};
    m.material.surface = render::Surface::Windows;
    return m;
}

float brightness(const PlaceLights::Reaching& r) {
    return r.colour.r + r.colour.g + r.colour.b;
}

TEST(PlaceLights, NoneByDayLittleAtDuskAllAtNight) {
    EnvironmentLook day;
    day.sunStrength = 1;
    day.windowsLit = 0;
    EnvironmentLook dusk = night();
    dusk.sunStrength = 0.9f;  // the yard's low sun, a third of its windows lit
    dusk.windowsLit = 0.3f;
    const std::vector<MeshInstance> place{lamp({0, 5, 0}), block()};
    const Vec3 man{2, 4, 0};
    EXPECT_FLOAT_EQ(brightness(PlaceLights(place, day).at(man)), 0);
    float atNight = brightness(PlaceLights(place, night()).at(man));
    EXPECT_GT(atNight, 1);
    EXPECT_LT(brightness(PlaceLights(place, dusk).at(man)), atNight * 0.1f);
    EXPECT_FLOAT_EQ(PlaceLights::darkness(night()), 1);
}

TEST(PlaceLights, ALampLightsAManNearItFromItsSideAndNotOneFarOff) {
    PlaceLights lights({lamp({0, 5, 0})}, night());
    auto near = lights.at({4, 1, 0});
    EXPECT_GT(brightness(near), 0.5f);
    EXPECT_LT(near.towards.x, -0.5f);  // the lamp is to his left, and above
    EXPECT_GT(near.towards.y, 0.3f);
    EXPECT_GT(near.colour.r, near.colour.b);  // in the lamp's warm colour
    EXPECT_LT(brightness(lights.at({8, 1, 0})), brightness(near));
    EXPECT_FLOAT_EQ(brightness(lights.at({40, 1, 0})), 0);
}

TEST(PlaceLights, LitWindowsLightAManBesideTheWallButNotOneOnItsRoof) {
    PlaceLights lights({block()}, night());
    auto beside = lights.at({8, 1.5f, 0});  // 3 m from the east face
    EXPECT_GT(brightness(beside), 0.3f);
    EXPECT_NEAR(beside.towards.x, -1, 1e-3f);  // straight at the wall
    EXPECT_FLOAT_EQ(brightness(lights.at({0, 21.5f, 0})), 0);
    EXPECT_FLOAT_EQ(brightness(lights.at({60, 1.5f, 0})), 0);
}

TEST(PlaceLights, TwoLightsAddUpFromWhereMostOfItComes) {
    PlaceLights one({lamp({-3, 2, 0})}, night());
    PlaceLights two({lamp({-3, 2, 0}), lamp({3, 2, 0}), lamp({-3, 2, 2})}, night());
    auto a = one.at({0, 1, 0}), b = two.at({0, 1, 0});
    EXPECT_GT(brightness(b), 2.5f * brightness(a));
    EXPECT_LT(b.towards.x, 0);  // two of the three are to the west
}

}  // namespace
