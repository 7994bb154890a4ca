#pragma once

#include <string>
#include <vector>

#include "render/Canvas2D.h"
#include "render/PicturePainter.h"

namespace content {

// The pictures an Image's `sprite` names, drawn as flat shapes in its colour inside its
// rectangle (keeping their own proportions). The game ships no art: these are its icons.
class Sprites : public render::PicturePainter {
public:
    // False for a name that is not one of them; the caller draws the plain rectangle.
    static bool draw(render::Canvas2D& canvas, const std::string& name, const render::Rect& rect,
                     const render::Rgba& colour);
    static std::vector<std::string> names();

    bool paint(render::Canvas2D& canvas, const std::string& name, const render::Rect& rect,
               const render::Rgba& colour) const override {
        return draw(canvas, name, rect, colour);
    }
};

}  // namespace content
