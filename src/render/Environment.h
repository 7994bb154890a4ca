#pragma once

#include "engine/Math.h"
#include "render/Rgba.h"

namespace render {

// How a place looks: its sky, its ground, the haze that swallows the distance and where
// the sun stands. Each of the thirty levels gets its own.
struct EnvironmentLook {
    Rgba zenith;   // sky straight up
    Rgba horizon;  // sky at the horizon, also the haze
    Rgba ground;
    Rgba sun;
    engine::Vec3 sunDirection{-0.4f, -0.8f, 0.45f};  // the way the light travels
    float haze = 0.004f;                             // fog density per unit
    float ambient = 0.45f;

    // The look of level index L (0 to 29; others wrap round).
    static EnvironmentLook forLevel(int levelIndex);
    // Scenes without a level: an even, neutral light for the store's guns.
    static EnvironmentLook studio();
};

}  // namespace render
