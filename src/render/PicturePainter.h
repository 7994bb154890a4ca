#pragma once

#include <string>

#include "render/Canvas2D.h"

namespace render {

// Paints the pictures a UI item's sprite names, as flat shapes in its colour inside its
// rectangle. The renderer knows no picture by name: the program installs the painter of the
// game's own (Renderer::setPictures).
class PicturePainter {
public:
    virtual ~PicturePainter() = default;
    // False for a name that is not one of them: the item is drawn as its plain rectangle.
    virtual bool paint(Canvas2D& canvas, const std::string& name, const Rect& rect,
                       const Rgba& colour) const = 0;
};

}  // namespace render
