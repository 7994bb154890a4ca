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
    static const char* skyFragment();
};

}  // namespace render
