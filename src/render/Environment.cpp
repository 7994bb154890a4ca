/*
 * Converts a sun's compass angles into a light direction and fills in a neutral preset, overriding
 * only some of the look's defaults.
 */
#include "render/Environment.h"

#include <cmath>

namespace render {

engine::Vec3 EnvironmentLook::lightFrom(float azimuthDegrees, float elevationDegrees) {
    float az = azimuthDegrees * static_cast<float>(engine::kPi) / 180.0f;
    float el = elevationDegrees * static_cast<float>(engine::kPi) / 180.0f;
    // A unit vector towards the sun, turned round on return: azimuth 90 and elevation 0 give (1,
    // 0, 0), so the light travels along (-1, 0, 0).
    engine::Vec3 towards{std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el)};
    return towards * -1.0f;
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
