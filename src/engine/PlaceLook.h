#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/MeshShape.h"

namespace engine {

// How a place looks, as its level's data says: the sky and its clouds, the ground, the
// haze that takes the distance, where the sun (or the moon) stands and how hard it shines,
// and the small palette of its cover, its metal and the enemies' clothes. It sits on the
// object that holds the place; the window draws the place of the level being played with it.
// Drawing only; no logic reads it.
class PlaceLook : public Component {
    ENGINE_COMPONENT(PlaceLook)
public:
    Colour zenith{92, 143, 214, 255};    // sky straight up
    Colour horizon{204, 217, 230, 255};  // sky at the horizon, also the haze
    Colour ground{143, 135, 122, 255};
    Surface groundSurface = Surface::Grass;
    Colour sun{255, 217, 163, 255};
    float sunStrength = 1;    // 0 for no key light (and no shadows)
    float sunAzimuth = 95;    // degrees, where the light comes from: 0 north (+z), 90 east (+x)
    float sunElevation = 24;  // degrees above the horizon
    float haze = 0.004f;      // fog density per metre
    float ambient = 0.45f;
    Colour clouds{242, 242, 247, 255};
    float cloudCover = 0.3f;  // 0 clear to 1 overcast
    float windowsLit = 0;     // share of windows lit from inside
    Colour coverA{140, 133, 122, 255}, coverB{158, 115, 71, 255}, coverC{115, 120, 128, 255};
    Colour metal{128, 143, 158, 255};
    Colour uniform{158, 31, 26, 255};
    Colour trousers{56, 51, 46, 255};
    Colour gear{38, 38, 36, 255};  // helmet, vest, boots
    Colour skin{219, 168, 128, 255};
    Colour armband{0, 0, 0, 0};  // none when clear
};

}  // namespace engine
