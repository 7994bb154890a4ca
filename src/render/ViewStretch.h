#pragma once

namespace render {

// The size the 3D view is drawn at before it is stretched over its part of the window,
// and whether its pixels can be taken as they are (a stretch by whole pixels each way) or
// must be filtered.
struct ViewStretch {
    int width = 1;
    int height = 1;
    bool wholePixels = true;

    // A render scale outside a quarter to one is held to it.
    static ViewStretch of(int viewWidth, int viewHeight, float renderScale);
};

}  // namespace render
