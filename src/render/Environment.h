#pragma once

#include "engine/Math.h"
#include "render/Rgba.h"

namespace render {

// The grain a face carries, laid over its colour in metres from the shape's own corner.
enum class Surface {
    Plain,
    Plaster,
    Brick,
    Concrete,
    Sand,
    Grass,
    Metal,
    Wood,
    Stone,
    Snow,
    Windows,
    Glow
};

// How a place looks: its sky and clouds, its ground, the haze that swallows the distance,
// where the sun (or the moon) stands and how hard it shines, and the colours of its
// cover, its metal and the enemies' clothes. Each level's comes from its place's data.
struct EnvironmentLook {
    Rgba zenith;   // sky straight up
    Rgba horizon;  // sky at the horizon, also the haze
    Rgba ground;
    Surface groundSurface = Surface::Grass;
    Rgba sun;
    engine::Vec3 sunDirection{-0.4f, -0.8f, 0.45f};  // the way the light travels
    float sunStrength = 1;                           // 0 for no key light (and no shadows)
    float sunSize = 3000;                            // the disc's sharpness: larger is smaller
    float haze = 0.004f;                             // fog density per metre
    float ambient = 0.45f;
    Rgba cloudColour{0.95f, 0.95f, 0.97f, 1};
    float cloudCover = 0.3f;  // 0 clear to 1 overcast
    float windowsLit = 0;     // share of windows lit from inside
    Rgba cover[3] = {{0.55f, 0.52f, 0.48f, 1}, {0.62f, 0.45f, 0.28f, 1}, {0.45f, 0.47f, 0.5f, 1}};
    Rgba metal{0.5f, 0.56f, 0.62f, 1};
    Rgba uniform{0.62f, 0.12f, 0.1f, 1};
    Rgba trousers{0.22f, 0.2f, 0.18f, 1};
    Rgba gear{0.15f, 0.15f, 0.14f, 1};  // helmet, vest, boots
    Rgba skin{0.86f, 0.66f, 0.5f, 1};
    Rgba armband{0, 0, 0, 0};  // none when clear

    // The way the light travels from a sun at that azimuth (degrees from north, +z,
    // towards east, +x) and elevation (degrees above the horizon).
    static engine::Vec3 lightFrom(float azimuthDegrees, float elevationDegrees);
    // Scenes without a level: an even, neutral light for models on show.
    static EnvironmentLook studio();
};

}  // namespace render
