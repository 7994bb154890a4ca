/*
 * Checks how a frame's light count and the tier's wishes become a ShapeVariant, and that variants
 * can be told apart by key(). Both tests work on plain values and need no graphics context.
 */
#include <gtest/gtest.h>

#include <set>

#include "render/ShapeVariant.h"

namespace {

using render::ShapeVariant;

// The first four values go into forFrame; the last two are expected back. Shadows and perVertex
// must come out as they went in.
struct VariantCase {
    const char* frame;
    int frameLights, wantedPixelLights;
    bool shadows, perVertex;
    int pixelLights;
    bool vertexLights;
};

TEST(ShapeVariant, TheFramesLightsAndTheTierChooseTheProgram) {
    // With 3 lights and 4 wanted, 2 are done per pixel and one is left over, so vertexLights is
    // true. With 2 lights nothing is left over and it is false.
    const VariantCase cases[] = {
        {"no lights: no light loop", 0, 4, true, false, 0, false},
        {"fewer lights than asked: all per pixel", 2, 4, true, false, 2, false},
        {"three lights per pixel are cut to two", 3, 4, false, false, 2, true},
        {"more lights than asked: the rest per vertex", 6, 4, true, false, 4, true},
        {"more than the program holds", 20, 4, false, false, 4, true},
        {"none asked per pixel", 5, 0, false, true, 0, true},
        {"the light tier keeps the lights asked for", 1, 1, true, true, 1, false},
        {"a wrong count asked for is bounded", 8, -3, true, false, 0, true},
    };
    for (const auto& c : cases) {
        const ShapeVariant v =
            ShapeVariant::forFrame(c.frameLights, c.wantedPixelLights, c.shadows, c.perVertex);
        EXPECT_EQ(v.pixelLights, c.pixelLights) << c.frame;
        EXPECT_EQ(v.vertexLights, c.vertexLights) << c.frame;
        EXPECT_EQ(v.shadows, c.shadows) << c.frame;
        EXPECT_EQ(v.perVertex, c.perVertex) << c.frame;
    }
}

TEST(ShapeVariant, EveryVariantIsBuiltAndKeptUnderAKeyOfItsOwn) {
    std::set<int> keys;
    int variants = 0;
    for (int pixelLights : {0, 1, 2, 4})
        for (bool vertexLights : {false, true})
            for (bool shadows : {false, true})
                for (bool perVertex : {false, true}) {
                    // The set drops equal keys, so its size matches the 4 * 2 * 2 * 2 = 32
                    // variants only if no two share one. Three pixel lights are left out, as that
                    // count is cut to two.
                    keys.insert(ShapeVariant{pixelLights, vertexLights, shadows, perVertex}.key());
                    ++variants;
                }
    EXPECT_EQ(keys.size(), static_cast<size_t>(variants));
}

}  // namespace
