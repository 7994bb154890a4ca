#include "render/Environment.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

namespace {

struct Theme {
    int firstLevel;  // index of the theme's first level
    Rgba zenith, horizon, ground;
    Surface groundSurface;
    Rgba sun;
    float sunStrength;
    float sunAzimuth;    // degrees, where the light comes from: 0 north (+z), 90 east (+x)
    float sunElevation;  // degrees above the horizon
    float haze, ambient, cloudCover, windowsLit;
    Rgba cloud;
    std::array<Rgba, 3> cover;
    Rgba metal, uniform, trousers, gear, armband;
};

// The seven places, each over its run of levels; within a run the hour, the sky and the
// air move from level to level, and the layouts are the scene's own.
// clang-format off
const std::array<Theme, 7> kThemes = {{
    // Old town rooftops: morning, a low warm sun from the east, pale sky with high cloud.
    {0, {0.36f, 0.56f, 0.84f}, {0.80f, 0.85f, 0.90f}, {0.56f, 0.53f, 0.48f}, Surface::Stone,
     {1.0f, 0.85f, 0.64f}, 1.0f, 95, 24, 0.0032f, 0.42f, 0.35f, 0.0f, {0.98f, 0.96f, 0.94f},
     {{{0.82f, 0.63f, 0.38f}, {0.72f, 0.36f, 0.24f}, {0.60f, 0.58f, 0.54f}}},
     {0.45f, 0.5f, 0.52f}, {0.30f, 0.33f, 0.17f}, {0.24f, 0.25f, 0.15f}, {0.16f, 0.17f, 0.12f}, {0, 0, 0, 0}},
    // Desert compound: noon, a hard white sun overhead, a hazy bleached sky.
    {5, {0.46f, 0.62f, 0.80f}, {0.93f, 0.89f, 0.78f}, {0.74f, 0.62f, 0.44f}, Surface::Sand,
     {1.0f, 0.97f, 0.90f}, 0.85f, 160, 68, 0.0040f, 0.32f, 0.08f, 0.0f, {1.0f, 0.98f, 0.95f},
     {{{0.78f, 0.62f, 0.44f}, {0.36f, 0.52f, 0.66f}, {0.58f, 0.32f, 0.20f}}},
     {0.55f, 0.52f, 0.48f}, {0.48f, 0.38f, 0.24f}, {0.36f, 0.29f, 0.19f}, {0.22f, 0.19f, 0.14f}, {0, 0, 0, 0}},
    // Harbour: overcast, soft light, a grey-green sea haze.
    {10, {0.54f, 0.59f, 0.63f}, {0.70f, 0.75f, 0.73f}, {0.42f, 0.44f, 0.45f}, Surface::Concrete,
     {0.92f, 0.93f, 0.95f}, 0.5f, 200, 40, 0.0065f, 0.62f, 0.9f, 0.05f, {0.72f, 0.75f, 0.77f},
     {{{0.62f, 0.20f, 0.16f}, {0.16f, 0.33f, 0.56f}, {0.86f, 0.86f, 0.84f}}},
     {0.46f, 0.49f, 0.52f}, {0.12f, 0.16f, 0.30f}, {0.10f, 0.12f, 0.20f}, {0.08f, 0.09f, 0.10f}, {0, 0, 0, 0}},
    // Forest ridge: early morning, mist in the valleys, sun through the trees.
    {14, {0.44f, 0.60f, 0.78f}, {0.74f, 0.80f, 0.78f}, {0.26f, 0.37f, 0.18f}, Surface::Grass,
     {1.0f, 0.88f, 0.68f}, 0.95f, 110, 18, 0.0095f, 0.42f, 0.3f, 0.0f, {0.96f, 0.95f, 0.92f},
     {{{0.20f, 0.33f, 0.18f}, {0.38f, 0.26f, 0.16f}, {0.54f, 0.54f, 0.52f}}},
     {0.45f, 0.47f, 0.48f}, {0.42f, 0.34f, 0.18f}, {0.30f, 0.26f, 0.16f}, {0.18f, 0.16f, 0.11f}, {0, 0, 0, 0}},
    // Snowy base: winter day, cold blue light, a low sun, white sky near the horizon.
    {18, {0.50f, 0.63f, 0.82f}, {0.93f, 0.95f, 0.98f}, {0.92f, 0.94f, 0.97f}, Surface::Snow,
     {1.0f, 0.94f, 0.86f}, 0.9f, 200, 16, 0.0050f, 0.5f, 0.45f, 0.0f, {0.97f, 0.97f, 1.0f},
     {{{0.34f, 0.36f, 0.24f}, {0.20f, 0.21f, 0.23f}, {0.47f, 0.36f, 0.26f}}},
     {0.30f, 0.32f, 0.35f}, {0.74f, 0.76f, 0.78f}, {0.28f, 0.30f, 0.24f}, {0.20f, 0.22f, 0.18f}, {0, 0, 0, 0}},
    // Industrial yard: dusk, an orange sun low in the west, a purple sky.
    {22, {0.26f, 0.19f, 0.40f}, {0.95f, 0.56f, 0.34f}, {0.30f, 0.28f, 0.27f}, Surface::Concrete,
     {1.0f, 0.56f, 0.28f}, 0.9f, 275, 8, 0.0055f, 0.36f, 0.4f, 0.3f, {0.78f, 0.46f, 0.42f},
     {{{0.52f, 0.29f, 0.16f}, {0.17f, 0.16f, 0.16f}, {0.86f, 0.70f, 0.12f}}},
     {0.62f, 0.64f, 0.66f}, {0.22f, 0.22f, 0.24f}, {0.16f, 0.16f, 0.18f}, {0.10f, 0.10f, 0.11f}, {0, 0, 0, 0}},
    // Night city: moonlight blue, lit windows, street lamps.
    {26, {0.02f, 0.03f, 0.09f}, {0.11f, 0.13f, 0.24f}, {0.17f, 0.17f, 0.19f}, Surface::Concrete,
     {0.58f, 0.68f, 0.95f}, 0.5f, 140, 35, 0.0060f, 0.38f, 0.25f, 0.45f, {0.16f, 0.18f, 0.26f},
     {{{0.34f, 0.34f, 0.38f}, {0.80f, 0.16f, 0.58f}, {0.12f, 0.70f, 0.78f}}},
     {0.40f, 0.44f, 0.50f}, {0.08f, 0.08f, 0.09f}, {0.07f, 0.07f, 0.08f}, {0.05f, 0.05f, 0.06f}, {0.1f, 0.9f, 0.95f, 1}},
}};
// clang-format on

const Theme& themeOf(int index) {
    for (size_t t = kThemes.size(); t-- > 0;)
        if (index >= kThemes[t].firstLevel) return kThemes[t];
    return kThemes[0];
}

engine::Vec3 lightFrom(float azimuthDegrees, float elevationDegrees) {
    float az = azimuthDegrees * static_cast<float>(engine::kPi) / 180.0f;
    float el = elevationDegrees * static_cast<float>(engine::kPi) / 180.0f;
    engine::Vec3 towards{std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el)};
    return towards * -1.0f;
}

}  // namespace

EnvironmentLook EnvironmentLook::forLevel(int levelIndex) {
    int index = ((levelIndex % 30) + 30) % 30;
    const Theme& theme = themeOf(index);
    // Each level of a run a little later in the day, its sky a little different.
    int step = index - theme.firstLevel;
    float swing = static_cast<float>(step) - 1.5f;
    EnvironmentLook look;
    look.place = static_cast<int>(&theme - kThemes.data());
    look.zenith = theme.zenith.shaded(-0.04f * static_cast<float>(step % 3));
    look.horizon = theme.horizon;
    look.ground = theme.ground;
    look.groundSurface = theme.groundSurface;
    look.sun = theme.sun;
    look.sunStrength = theme.sunStrength;
    look.sunDirection = lightFrom(theme.sunAzimuth + swing * 14.0f,
                                  std::max(4.0f, theme.sunElevation + swing * 3.0f));
    look.haze = theme.haze * (0.85f + 0.12f * static_cast<float>(step));
    look.ambient = theme.ambient;
    look.cloudColour = theme.cloud;
    look.cloudCover = std::clamp(theme.cloudCover + 0.12f * swing, 0.0f, 1.0f);
    look.windowsLit = theme.windowsLit;
    for (size_t i = 0; i < 3; ++i)
        look.cover[i] = theme.cover[i];
    look.metal = theme.metal;
    look.uniform = theme.uniform;
    look.trousers = theme.trousers;
    look.gear = theme.gear;
    look.armband = theme.armband;
    return look;
}

EnvironmentLook EnvironmentLook::studio() {
    EnvironmentLook look;
    look.zenith = {0.10f, 0.12f, 0.16f};
    look.horizon = {0.22f, 0.24f, 0.30f};
    look.ground = {0.18f, 0.19f, 0.22f};
    look.groundSurface = Surface::Concrete;
    look.sun = {1, 1, 1};
    look.sunDirection = engine::Vec3{-0.3f, -0.8f, 0.5f}.normalized();
    look.haze = 0.002f;
    look.ambient = 0.55f;
    look.cloudCover = 0;
    return look;
}

}  // namespace render
