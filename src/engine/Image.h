#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"

namespace engine {

// A flat coloured rectangle: panels, icons, stars, overlays.
class Image final : public Component {
    ENGINE_COMPONENT(Image)
public:
    Colour colour;
    std::string sprite;  // what the window front end draws in it (star, lock, icon, ...)
    // A screen's backing: it takes the clicks that land on it, so nothing behind it does.
    bool raycastTarget = false;
};

}  // namespace engine
