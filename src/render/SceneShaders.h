#pragma once

#include <string>

namespace render {

// The programs of the 3D view, written once and cut to size per variant: a variant has
// a fixed number of per-pixel lights (none: no light loop at all, which software OpenGL
// would otherwise run masked for every pixel), whether the rest of the lights are summed
// per vertex, and whether the sun casts shadows.
struct ShapeVariant {
    int pixelLights = 0;  // 0, 1, 2 or 4
    bool vertexLights = false;
    bool shadows = false;

    int key() const { return pixelLights * 4 + (vertexLights ? 2 : 0) + (shadows ? 1 : 0); }
};

struct SceneShaders {
    static constexpr int kMaxLights = 8;

    static std::string shapeVertex(const ShapeVariant& variant);
    static std::string shapeFragment(const ShapeVariant& variant);
    static const char* depthVertex();
    static const char* depthFragment();
    static const char* skyVertex();
    // The sky without the sun's disc, and the cloud's cover, on the small target.
    static const char* skyFragment();
    // That target stretched over the view, the disc added.
    static const char* skyStretchFragment();
};

}  // namespace render
