#pragma once

namespace render {

// Which cut of the shapes' programs draws a frame: a variant has a fixed number of
// per-pixel lights (none: no light loop at all, which software OpenGL would otherwise run
// masked for every pixel), whether the rest of the lights are summed per vertex, whether
// the sun casts shadows, and whether the light from the sky and the sun and the rim are
// worked out per vertex (`perVertex`: the light tier, whose pixels are few and large).
struct ShapeVariant {
    int pixelLights = 0;  // 0, 1, 2 or 4
    bool vertexLights = false;
    bool shadows = false;
    bool perVertex = false;

    int key() const {
        return ((pixelLights * 2 + (vertexLights ? 1 : 0)) * 2 + (shadows ? 1 : 0)) * 2 +
               (perVertex ? 1 : 0);
    }

    // The variant for a frame with `frameLights` point lights, of which the quality asks
    // for `wantedPixelLights` per pixel.
    static ShapeVariant forFrame(int frameLights, int wantedPixelLights, bool shadows,
                                 bool perVertex);
};

}  // namespace render
