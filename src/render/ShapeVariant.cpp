/*
 * Picks a frame's shader variant by fitting its lights to the per-pixel counts that exist and
 * leaving the rest to the vertices.
 */
#include "render/ShapeVariant.h"

#include <algorithm>

#include "render/SceneShaders.h"

namespace render {

ShapeVariant ShapeVariant::forFrame(int frameLights, int wantedPixelLights, bool shadows,
                                    bool perVertex) {
    ShapeVariant v;
    const int lights = std::clamp(frameLights, 0, SceneShaders::kMaxLights);
    const int perPixel = std::clamp(std::min(wantedPixelLights, lights), 0, 4);
    // No variant has three: 3 drops to 2, and vertexLights then comes out true to carry the
    // remainder.
    v.pixelLights = perPixel == 3 ? 2 : perPixel;
    v.vertexLights = lights > v.pixelLights;
    v.shadows = shadows;
    v.perVertex = perVertex;
    return v;
}

}  // namespace render
