#pragma once

#include "engine/Math.h"
#include "render/Rgba.h"

namespace render {

// How a place looks: its sky, its ground, the haze that swallows the distance, where the
// sun stands, and the colours of its cover, its metal and the enemies' clothes. Each of
// the thirty levels gets its own.
struct EnvironmentLook {
    Rgba zenith;   // sky straight up
    Rgba horizon;  // sky at the horizon, also the haze
    Rgba ground;
    Rgba sun;
    engine::Vec3 sunDirection{-0.4f, -0.8f, 0.45f};  // the way the light travels
    float haze = 0.004f;                             // fog density per unit
    float ambient = 0.45f;
    Rgba cover[3] = {{0.55f, 0.52f, 0.48f, 1}, {0.62f, 0.45f, 0.28f, 1}, {0.45f, 0.47f, 0.5f, 1}};
    Rgba metal{0.5f, 0.56f, 0.62f, 1};
    Rgba uniform{0.62f, 0.12f, 0.1f, 1};
    Rgba trousers{0.22f, 0.2f, 0.18f, 1};
    Rgba skin{0.86f, 0.66f, 0.5f, 1};

    // The look of level index L (0 to 29; others wrap round).
    static EnvironmentLook forLevel(int levelIndex);
    // Scenes without a level: an even, neutral light for the store's guns.
    static EnvironmentLook studio();
};

}  // namespace render
