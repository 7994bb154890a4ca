/*
 * Fits the reference canvas into a window and converts rectangles and points between the two with
 * one shared scale and offset.
 */
#include "render/UiLayout.h"

#include <algorithm>

namespace render {

Letterbox Letterbox::fit(int windowWidth, int windowHeight) {
    Letterbox box;
    // At least 1, so the scale stays above zero for the division in toReference().
    float w = static_cast<float>(std::max(windowWidth, 1));
    float h = static_cast<float>(std::max(windowHeight, 1));
    // The smaller ratio keeps everything visible: 1920 by 1200 gives min(1.5, 1.67) = 1.5 and
    // 60-pixel bars above and below.
    box.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    float viewW = kReferenceWidth * box.scale, viewH = kReferenceHeight * box.scale;
    box.view = {(w - viewW) / 2, (h - viewH) / 2, viewW, viewH};
    return box;
}

Rect Letterbox::toWindow(const Rect& reference) const {
    return {view.x + reference.x * scale, view.y + reference.y * scale, reference.w * scale,
            reference.h * scale};
}

Point Letterbox::toReference(float windowX, float windowY) const {
    return {(windowX - view.x) / scale, (windowY - view.y) / scale};
}

}  // namespace render
