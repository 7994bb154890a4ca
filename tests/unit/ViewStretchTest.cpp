/*
 * Checks, from a table of view sizes and scales, the size a view is drawn at and whether its
 * pixels stretch back to the window in whole steps.
 */
#include <gtest/gtest.h>

#include "render/ViewStretch.h"

namespace {

using render::ViewStretch;

struct StretchCase {
    const char* what;
    int viewWidth, viewHeight;
    float renderScale;
    int width, height;
    // True when each drawn pixel covers a whole number of view pixels: 1280 / 640 is 2, but 1280 /
    // 896 is about 1.43. An odd 1281 halves to 640.5, is rounded to 641, and no longer divides
    // evenly.
    bool wholePixels;
};

TEST(ViewStretch, TheViewIsDrawnSmallerAndTakenAsItIsOnlyWhenItsPixelsStretchWhole) {
    const StretchCase cases[] = {
        {"the light tier's half size doubles each pixel", 1280, 720, 0.5f, 640, 360, true},
        {"the full tier's scale needs filtering", 1280, 720, 0.7f, 896, 504, false},
        {"drawn at the window's size, copied as it is", 1280, 720, 1.0f, 1280, 720, true},
        {"a scale above one is held to one", 1280, 720, 1.5f, 1280, 720, true},
        {"a scale below a quarter is held to a quarter", 1280, 720, 0.1f, 320, 180, true},
        {"half of an odd size is rounded and filtered", 1281, 721, 0.5f, 641, 361, false},
        {"a wide, low view", 1000, 300, 0.5f, 500, 150, true},
        {"a view of no pixels still draws one", 0, 0, 0.5f, 1, 1, true},
    };
    for (const auto& c : cases) {
        ViewStretch s = ViewStretch::of(c.viewWidth, c.viewHeight, c.renderScale);
        EXPECT_EQ(s.width, c.width) << c.what;
        EXPECT_EQ(s.height, c.height) << c.what;
        EXPECT_EQ(s.wholePixels, c.wholePixels) << c.what;
    }
}

}  // namespace
