#include "render/Environment.h"

#include <array>

namespace render {

namespace {

struct Theme {
    Rgba zenith, horizon, ground, sun;
    float haze;
    float ambient;
    std::array<Rgba, 3> cover;
};

// Six places (hills, desert, snow, dusk town, forest, night dock); the five levels of
// each differ by the hour of the day, so the sun and the light move between them.
// clang-format off
const std::array<Theme, 6> kThemes = {{
    {{0.30f, 0.55f, 0.90f}, {0.72f, 0.84f, 0.95f}, {0.34f, 0.52f, 0.26f}, {1.0f, 0.96f, 0.85f}, 0.0035f, 0.45f,
     {{{0.60f, 0.58f, 0.52f}, {0.55f, 0.40f, 0.25f}, {0.42f, 0.44f, 0.40f}}}},
    {{0.36f, 0.58f, 0.86f}, {0.93f, 0.85f, 0.68f}, {0.80f, 0.66f, 0.42f}, {1.0f, 0.93f, 0.78f}, 0.0045f, 0.5f,
     {{{0.76f, 0.62f, 0.45f}, {0.62f, 0.50f, 0.36f}, {0.85f, 0.78f, 0.62f}}}},
    {{0.52f, 0.64f, 0.80f}, {0.86f, 0.90f, 0.94f}, {0.90f, 0.92f, 0.95f}, {0.95f, 0.96f, 1.0f}, 0.006f, 0.6f,
     {{{0.45f, 0.48f, 0.52f}, {0.38f, 0.30f, 0.24f}, {0.62f, 0.66f, 0.70f}}}},
    {{0.25f, 0.22f, 0.45f}, {0.95f, 0.55f, 0.35f}, {0.40f, 0.36f, 0.34f}, {1.0f, 0.62f, 0.38f}, 0.005f, 0.38f,
     {{{0.55f, 0.32f, 0.26f}, {0.48f, 0.46f, 0.44f}, {0.36f, 0.30f, 0.32f}}}},
    {{0.26f, 0.46f, 0.62f}, {0.58f, 0.70f, 0.66f}, {0.20f, 0.36f, 0.18f}, {0.95f, 1.0f, 0.85f}, 0.008f, 0.4f,
     {{{0.36f, 0.28f, 0.18f}, {0.30f, 0.36f, 0.24f}, {0.50f, 0.48f, 0.40f}}}},
    {{0.03f, 0.05f, 0.14f}, {0.14f, 0.18f, 0.30f}, {0.16f, 0.17f, 0.20f}, {0.55f, 0.62f, 0.85f}, 0.007f, 0.3f,
     {{{0.30f, 0.32f, 0.36f}, {0.26f, 0.22f, 0.20f}, {0.40f, 0.42f, 0.46f}}}},
}};
// clang-format on

constexpr float kHourSwing = 0.35f;  // how far the sun moves round between a theme's levels

}  // namespace

EnvironmentLook EnvironmentLook::forLevel(int levelIndex) {
    int index = ((levelIndex % 30) + 30) % 30;
    const Theme& theme = kThemes[static_cast<size_t>(index / 5)];
    int hour = index % 5;  // 0 to 4
    float swing = (static_cast<float>(hour) - 2) * kHourSwing;
    float tint = 1.0f - 0.06f * static_cast<float>(hour % 2);
    EnvironmentLook look;
    look.zenith = theme.zenith.shaded(-0.05f * static_cast<float>(hour));
    look.horizon = theme.horizon;
    look.ground = {theme.ground.r * tint, theme.ground.g * tint, theme.ground.b, 1};
    look.sun = theme.sun;
    look.sunDirection =
        engine::Vec3{-0.5f + swing, -0.7f + 0.08f * static_cast<float>(hour), 0.5f - swing}
            .normalized();
    look.haze = theme.haze;
    look.ambient = theme.ambient;
    for (size_t i = 0; i < 3; ++i)
        look.cover[i] = theme.cover[i].shaded(0.04f * static_cast<float>(hour) - 0.08f);
    return look;
}

EnvironmentLook EnvironmentLook::studio() {
    EnvironmentLook look;
    look.zenith = {0.10f, 0.12f, 0.16f};
    look.horizon = {0.22f, 0.24f, 0.30f};
    look.ground = {0.18f, 0.19f, 0.22f};
    look.sun = {1, 1, 1};
    look.sunDirection = engine::Vec3{-0.3f, -0.8f, 0.5f}.normalized();
    look.haze = 0.002f;
    look.ambient = 0.55f;
    return look;
}

}  // namespace render
