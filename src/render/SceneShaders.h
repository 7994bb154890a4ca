#pragma once

#include <string>

#include "render/ShapeVariant.h"

namespace render {

// The programs of the 3D view, written once and cut to size per variant.
struct SceneShaders {
    static constexpr int kMaxLights = 8;

    static std::string shapeVertex(const ShapeVariant& variant);
    static std::string shapeFragment(const ShapeVariant& variant);
    static const char* depthVertex();
    static const char* depthFragment();
    static const char* skyVertex();
    // The sky without the sun's disc, and the cloud's cover, on the small target.
    static const char* skyFragment();
    // That target stretched over the view.
    static const char* skyStretchFragment();
    // The sun's disc, added over the stretched sky where the cloud lets it through.
    static const char* sunDiscFragment();
};

}  // namespace render
