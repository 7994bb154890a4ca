#include <gtest/gtest.h>

#include <vector>

#include "render/ShadowCasterCache.h"

namespace {

using render::Mat4;
using render::Shape;
using render::ShadowCasterCache;
using Casters = std::vector<ShadowCasterCache::Caster>;

ShadowCasterCache::Caster at(float x, Shape shape = Shape::Box) {
    return {shape, Mat4::trs({x, 0, 0}, {}, {1, 1, 1})};
}

// A level of buildings that stand still.
Casters level(size_t count) {
    Casters casters;
    for (size_t i = 0; i < count; ++i)
        casters.push_back(at(static_cast<float>(i) * 3));
    return casters;
}

Mat4 sunAt(float x) {
    return Mat4::trs({x, 0, 0}, {}, {1, 1, 1});
}

// Plans the frames in turn, from a cache that has already kept `settled` (two frames of it).
ShadowCasterCache settledOn(const Casters& settled) {
    ShadowCasterCache cache;
    cache.plan(settled, sunAt(0), 512);
    cache.plan(settled, sunAt(0), 512);
    return cache;
}

size_t keptCount(const ShadowCasterCache::Plan& plan) {
    size_t n = 0;
    for (bool k : plan.kept)
        n += k ? 1 : 0;
    return n;
}

TEST(ShadowCasterCache, KeepsWhatStandsStillAndDrawsItOnce) {
    const Casters still = level(20);
    ShadowCasterCache cache;
    // The first frame knows nothing of the one before: everything is drawn as moving.
    auto first = cache.plan(still, sunAt(0), 512);
    EXPECT_EQ(keptCount(first), 0u);
    auto second = cache.plan(still, sunAt(0), 512);
    EXPECT_TRUE(second.redrawKept);
    EXPECT_EQ(keptCount(second), still.size());
    for (int frame = 0; frame < 5; ++frame) {
        auto plan = cache.plan(still, sunAt(0), 512);
        EXPECT_FALSE(plan.redrawKept);
        EXPECT_EQ(keptCount(plan), still.size());
    }
}

TEST(ShadowCasterCache, WhatMovesIsAlwaysDrawnAndNothingKeptIsStale) {
    Casters casters = level(20);
    ShadowCasterCache cache = settledOn(casters);
    // A soldier walks in and keeps walking: drawn each frame, the kept map untouched.
    for (int step = 0; step < 5; ++step) {
        Casters frame = casters;
        frame.push_back(at(100 + static_cast<float>(step), Shape::Capsule));
        auto plan = cache.plan(frame, sunAt(0), 512);
        EXPECT_FALSE(plan.redrawKept) << step;
        EXPECT_FALSE(plan.kept.back()) << step;
        EXPECT_EQ(keptCount(plan), casters.size()) << step;
    }
    // A kept crate is knocked aside: the map is drawn again without it, and it is drawn
    // over it where it now lies.
    casters[3] = at(7.5f);
    auto moved = cache.plan(casters, sunAt(0), 512);
    EXPECT_TRUE(moved.redrawKept);
    EXPECT_FALSE(moved.kept[3]);
    EXPECT_EQ(keptCount(moved), casters.size() - 1);
    // A kept wall goes altogether: the map is drawn again.
    casters.erase(casters.begin());
    auto gone = cache.plan(casters, sunAt(0), 512);
    EXPECT_TRUE(gone.redrawKept);
}

TEST(ShadowCasterCache, DrawsTheKeptMapAgainWhenTheSunsViewChanges) {
    const Casters still = level(10);
    struct Case {
        const char* name;
        Mat4 sun;
        int size;
    };
    for (const Case& c : {Case{"the map moved a texel", sunAt(0.01f), 512},
                          Case{"the map's size changed", sunAt(0), 1024}}) {
        ShadowCasterCache cache = settledOn(still);
        auto plan = cache.plan(still, c.sun, c.size);
        EXPECT_TRUE(plan.redrawKept) << c.name;
        EXPECT_EQ(keptCount(plan), still.size()) << c.name;
        EXPECT_FALSE(cache.plan(still, c.sun, c.size).redrawKept) << c.name;
    }
    ShadowCasterCache forgotten = settledOn(still);
    forgotten.forget();
    EXPECT_TRUE(forgotten.plan(still, sunAt(0), 512).redrawKept);
}

TEST(ShadowCasterCache, TakesInWhatComesToRestOnceEnoughHas) {
    Casters casters = level(10);
    ShadowCasterCache cache = settledOn(casters);
    // Soldiers that have stopped: drawn over the map a frame, then too many to leave out.
    for (size_t i = 0; i < ShadowCasterCache::kRekeepAt; ++i)
        casters.push_back(at(200 + static_cast<float>(i), Shape::Capsule));
    auto arrived = cache.plan(casters, sunAt(0), 512);
    EXPECT_FALSE(arrived.redrawKept);
    auto rested = cache.plan(casters, sunAt(0), 512);
    EXPECT_TRUE(rested.redrawKept);
    EXPECT_EQ(keptCount(rested), casters.size());
}

TEST(ShadowCasterCache, ASameShapeElsewhereOrAnotherShapeInPlaceIsAnotherCaster) {
    Casters casters = level(10);
    ShadowCasterCache cache = settledOn(casters);
    casters[2].shape = Shape::Sphere;  // same place, another mesh
    auto plan = cache.plan(casters, sunAt(0), 512);
    EXPECT_TRUE(plan.redrawKept);
    EXPECT_FALSE(plan.kept[2]);
}

}  // namespace
