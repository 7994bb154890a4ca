/*
 * Checks how pictures get places on a bounded set of square pages that keep a patch free in the
 * corner at 0, 0. reserve() gives a page and a position, with page -1 when there is no room, while
 * release() takes back only a page number. The long-running test therefore remembers the page of
 * each live picture and compares its own count with picturesOn().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/AtlasShelves.h"

using render::AtlasShelves;

namespace {

// Edges that merely touch are no overlap: with w 20, spots at x 0 and x 20 give 20 < 0 + 20, which
// is false.
bool overlaps(const AtlasShelves::Spot& a, const AtlasShelves::Spot& b, int w, int h) {
    return a.page == b.page && a.x < b.x + w && b.x < a.x + w && a.y < b.y + h && b.y < a.y + h;
}

}  // namespace

TEST(AtlasShelvesTest, PicturesShareAPageWithoutOverlapAndKeepClearOfThePatch) {
    AtlasShelves shelves(64, 2, 4);
    std::vector<AtlasShelves::Spot> spots;
    for (int i = 0; i < 12; ++i)
        spots.push_back(shelves.reserve(20, 10));
    EXPECT_EQ(shelves.pages(), 1);
    for (size_t i = 0; i < spots.size(); ++i) {
        ASSERT_EQ(spots[i].page, 0);
        EXPECT_LE(spots[i].x + 20, 64);
        EXPECT_LE(spots[i].y + 10, 64);
        EXPECT_FALSE(spots[i].x < 4 && spots[i].y < 4) << "on the corner's patch";
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlaps(spots[i], spots[j], 20, 10)) << i << " over " << j;
    }
    EXPECT_EQ(shelves.picturesOn(0), 12);
}

TEST(AtlasShelvesTest, NoRoomForWhatIsTooLargeOrWhenEveryPageIsFull) {
    struct Case {
        int width, height;
        bool placed;
    };
    // The patch is 4 high, so 60 is the tallest that fits a page of 64, and 61 fails even at width
    // 5.
    for (const Case& c : {Case{65, 5, false}, Case{5, 61, false}, Case{0, 5, false},
                          Case{64, 60, true}, Case{5, 5, true}}) {
        AtlasShelves shelves(64, 2, 4);
        EXPECT_EQ(shelves.reserve(c.width, c.height).page >= 0, c.placed)
            << c.width << " x " << c.height;
    }
    AtlasShelves shelves(64, 2, 4);
    EXPECT_EQ(shelves.reserve(64, 60).page, 0);
    EXPECT_EQ(shelves.reserve(64, 60).page, 1);
    EXPECT_EQ(shelves.reserve(8, 8).page, -1);
    EXPECT_EQ(shelves.pages(), 2);
}

TEST(AtlasShelvesTest, TextsThatChangeEveryFrameNeverRunThePagesOut) {
    // A counter's label a frame, each let go a while later, beside one that stays: the pages
    // empty and fill again rather than run out.
    AtlasShelves shelves(128, 3, 4);
    const AtlasShelves::Spot kept = shelves.reserve(40, 12);
    ASSERT_EQ(kept.page, 0);
    std::vector<int> live;
    for (int frame = 0; frame < 2000; ++frame) {
        const AtlasShelves::Spot spot = shelves.reserve(30, 12);
        ASSERT_GE(spot.page, 0) << "frame " << frame;
        live.push_back(spot.page);
        // From frame 20 on each new picture pushes the oldest out, so 20 are live when the loop
        // ends.
        if (live.size() > 20) {
            shelves.release(live.front());
            live.erase(live.begin());
        }
    }
    EXPECT_EQ(shelves.picturesOn(kept.page),
              1 + static_cast<int>(std::count(live.begin(), live.end(), kept.page)));
    EXPECT_EQ(shelves.pages(), 3);
}
