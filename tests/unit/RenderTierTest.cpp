/*
 * Checks the render scale, shadow size and light flag that RenderTier::choose derives from a
 * machine description and the player's own settings. A single table drives the test: each row is
 * passed to choose and its three results are compared, with no state carried between rows.
 */
#include <gtest/gtest.h>

#include "render/RenderTier.h"

namespace {

using render::RenderTier;

struct TierCase {
    const char* machine;
    // Rows that stop after five values leave the remaining fields at their defaults.
    RenderTier::Machine given;
    float renderScale;
    int shadowSize;
    bool light;
};

TEST(RenderTier, TheMachineAndThePlayerChooseHowFinelyTheViewIsDrawn) {
    // Big pages are held to 288 lines: 720 * 0.4 is 288, and 1080 needs 288 / 1080, about 0.27. A
    // page of 390 lines stays at 0.5, since that gives only 195. The desktop row keeps 0.5 at 720
    // lines, or 360, because the limit is for pages.
    const TierCase cases[] = {
        {"a graphics card keeps the full look", {0, false, 2, 0, -1}, 1.0f, 2048, false},
        {"a graphics card on a low tier", {2, false, 8, 0, -1}, 1.0f, 1024, false},
        {"the lowest tier", {3, false, 8, 0, -1}, 1.0f, 512, false},
        {"software OpenGL on many processors", {0, true, 15, 0, -1}, 0.7f, 1024, false},
        {"software OpenGL on two processors", {0, true, 2, 0, -1}, 0.5f, 512, true},
        {"software OpenGL on one processor", {0, true, 1, 0, -1}, 0.5f, 512, true},
        {"the player's render scale wins", {0, true, 2, 0.8f, -1}, 0.8f, 512, true},
        {"the player's shadow size wins", {0, true, 2, 0, 2048}, 0.5f, 2048, true},
        {"no shadows when the player says", {0, false, 8, 0, 0}, 1.0f, 0, false},
        {"a page of a phone's size", {0, true, 8, 0, -1, true, 390}, 0.5f, 512, true},
        {"a big page: its view at most 288 lines", {0, true, 8, 0, -1, true, 720}, 0.4f, 256, true},
        {"a big page on a graphics card",
         {0, false, 8, 0, -1, true, 1080},
         288.0f / 1080,
         256,
         true},
        {"the desktop's light tier keeps its lines",
         {0, true, 2, 0, -1, false, 720},
         0.5f,
         512,
         true},
        {"a big page, the player's scale wins", {0, true, 8, 0.8f, -1, true, 720}, 0.8f, 512, true},
    };
    for (const auto& c : cases) {
        RenderTier tier = RenderTier::choose(c.given);
        // Compared with a small tolerance, as quotients such as 288 / 1080 have no exact float
        // value.
        EXPECT_FLOAT_EQ(tier.renderScale, c.renderScale) << c.machine;
        EXPECT_EQ(tier.shadowSize, c.shadowSize) << c.machine;
        EXPECT_EQ(tier.light, c.light) << c.machine;
    }
}

}  // namespace
