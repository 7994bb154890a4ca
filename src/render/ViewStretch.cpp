/*
 * Works out the size the 3D view is drawn at from its size on screen.
 */
#include "render/ViewStretch.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
constexpr float kLeastScale = 0.25f;
}

ViewStretch ViewStretch::of(int viewWidth, int viewHeight, float renderScale) {
    const float scale = std::clamp(renderScale, kLeastScale, 1.0f);
    viewWidth = std::max(viewWidth, 1);
    viewHeight = std::max(viewHeight, 1);
    ViewStretch stretch;
    stretch.width =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(viewWidth) * scale)));
    stretch.height =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(viewHeight) * scale)));
    // 1280 by 720 at 0.5 gives 640 by 360, which divides evenly; at 0.75 it gives 960, leaving 320
    // over.
    stretch.wholePixels = viewWidth % stretch.width == 0 && viewHeight % stretch.height == 0;
    return stretch;
}

}  // namespace render
