#include <gtest/gtest.h>

#include <vector>

#include "content/SoldierModel.h"

namespace {

using content::SoldierModel;
using Detail = SoldierModel::Detail;

struct DetailCase {
    float linesTall;
    Detail was;
    Detail expected;
};

// Going down a soldier keeps his detail until he is a tenth below its threshold; going up
// until he is a tenth above the threshold of the finer one. Thresholds: 12 lines between
// the full soldier and the figure, 5 between the figure and the speck.
TEST(SoldierDetail, EachThresholdIsCrossedOnlyPastItsBand) {
    const DetailCase cases[] = {
        // Full, shrinking.
        {40, Detail::Full, Detail::Full},
        {12, Detail::Full, Detail::Full},
        {11, Detail::Full, Detail::Full},
        {10.9f, Detail::Full, Detail::Full},
        {10.7f, Detail::Full, Detail::Figure},
        {4.6f, Detail::Full, Detail::Figure},
        {4.4f, Detail::Full, Detail::Speck},  // a zoom let go in one frame
        // The figure, growing and shrinking.
        {13, Detail::Figure, Detail::Figure},
        {13.1f, Detail::Figure, Detail::Figure},
        {13.3f, Detail::Figure, Detail::Full},
        {12, Detail::Figure, Detail::Figure},
        {5, Detail::Figure, Detail::Figure},
        {4.6f, Detail::Figure, Detail::Figure},
        {4.4f, Detail::Figure, Detail::Speck},
        // The speck, growing.
        {1, Detail::Speck, Detail::Speck},
        {5, Detail::Speck, Detail::Speck},
        {5.4f, Detail::Speck, Detail::Speck},
        {5.6f, Detail::Speck, Detail::Figure},
        {13.1f, Detail::Speck, Detail::Figure},
        {13.3f, Detail::Speck, Detail::Full},  // the scope raised in one frame
    };
    for (const DetailCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.linesTall << " lines, was " << static_cast<int>(c.was));
        EXPECT_EQ(SoldierModel::detailFor(c.linesTall, c.was), c.expected);
    }
}

// Seen for the first time a soldier takes the detail of his height as it stands.
TEST(SoldierDetail, FirstSightTakesThePlainThresholds) {
    const DetailCase cases[] = {
        {12, Detail::Full, Detail::Full},  {11.9f, Detail::Full, Detail::Figure},
        {5, Detail::Full, Detail::Figure}, {4.9f, Detail::Full, Detail::Speck},
        {0, Detail::Full, Detail::Speck},
    };
    for (const DetailCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linesTall << " lines");
        EXPECT_EQ(SoldierModel::detailFor(c.linesTall), c.expected);
    }
}

// A height that wavers across a threshold, a little either way each frame, leaves the
// detail as it was: it changes once, when the height has gone past the band.
TEST(SoldierDetail, AWaveringHeightChangesTheDetailOnce) {
    for (float threshold : {SoldierModel::kFigureBelowLines, SoldierModel::kSpeckBelowLines}) {
        SCOPED_TRACE(testing::Message() << "about " << threshold << " lines");
        Detail detail = SoldierModel::detailFor(threshold);
        int changes = 0;
        for (int frame = 0; frame < 200; ++frame) {
            float wave = (frame % 2 ? 0.05f : -0.05f) * threshold;
            float drift = -0.3f * threshold * static_cast<float>(frame) / 200;  // shrinking
            Detail next = SoldierModel::detailFor(threshold + wave + drift, detail);
            changes += next != detail;
            detail = next;
        }
        EXPECT_EQ(changes, 1);
    }
}

// The fewer the parts the farther he is: each detail draws fewer shapes than the finer.
TEST(SoldierDetail, CoarserDetailsDrawFewerShapes) {
    auto shapes = [](Detail detail) {
        std::vector<render::MeshInstance> meshes;
        SoldierModel::build(render::Mat4{}, content::SoldierPose{}, render::EnvironmentLook{},
                            meshes, detail);
        return meshes.size();
    };
    EXPECT_GT(shapes(Detail::Full), shapes(Detail::Figure));
    EXPECT_GT(shapes(Detail::Figure), shapes(Detail::Speck));
}

}  // namespace
