#pragma once

#include <string>
#include <vector>

#include "render/Canvas2D.h"

namespace render {

// The pictures an Image's `sprite` names, drawn as flat shapes in its colour inside its
// rectangle (keeping their own proportions). The game ships no art: these are its icons.
class Sprites {
public:
    // False for a name that is not one of them; the caller draws the plain rectangle.
    static bool draw(Canvas2D& canvas, const std::string& name, const Rect& rect,
                     const Rgba& colour);
    static std::vector<std::string> names();
};

}  // namespace render
