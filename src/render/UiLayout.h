#pragma once

#include "render/FrameData.h"
#include "render/Rgba.h"

namespace render {

// The UI's reference resolution; the layout scales it to the window and keeps its aspect.
inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;

// Where the reference canvas sits in a window: scaled to fit, centred, bars beside it.
struct Letterbox {
    Rect view;  // window pixels
    float scale = 1;

    static Letterbox fit(int windowWidth, int windowHeight);
    Rect toWindow(const Rect& reference) const;
    Point toReference(float windowX, float windowY) const;
};

}  // namespace render
