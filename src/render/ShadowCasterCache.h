#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/FrameData.h"
#include "render/Mat4.h"

namespace render {

// Which of the frame's shadow casters the sun's map may keep from an earlier frame, and
// when that kept map must be drawn again. Software OpenGL pays for every copy it draws,
// however small, so what has not moved (the level's buildings, walls, props) is drawn into
// a map of its own once and only what moves is drawn over it each frame. A caster stands
// still when its shape and place are the same, bit for bit, as the frame before; anything
// else is drawn every frame, so the shadows are always those of the full pass.
class ShadowCasterCache {
public:
    struct Caster {
        Shape shape = Shape::Box;
        Mat4 model;
    };
    struct Plan {
        bool redrawKept = false;  // the kept map is drawn again, of the `kept` casters
        std::vector<bool> kept;   // per caster: in the kept map (else drawn over it)
    };

    // This frame's casters (already cut to the sun's view) and the sun's view they are
    // drawn with, `size` texels square.
    Plan plan(const std::vector<Caster>& casters, const Mat4& sunView, int size);
    // The kept map is no longer there (lost, or drawn over by something else).
    void forget() { valid_ = false; }

    // Casters standing still outside the kept map that make it worth drawing again.
    static constexpr size_t kRekeepAt = 8;

private:
    // A caster as the cache knows it: its shape and place, bit for bit, and a hash of them
    // to order by; sets of them are kept sorted, so every question is a merge or a search.
    struct Entry {
        uint64_t hash;
        Shape shape;
        std::array<float, 16> model;
        bool operator<(const Entry& other) const;
        bool operator==(const Entry& other) const;
    };
    using Entries = std::vector<Entry>;
    static Entry entryOf(const Caster& caster);
    static bool sameBits(const Mat4& a, const Mat4& b);
    // Marks, per entry of `sorted`, whether `other` (sorted too) holds it; true when every
    // entry of `other` was found.
    static bool mark(const Entries& sorted, const Entries& other, std::vector<char>& found);

    Entries previous_;  // every caster of the frame before, sorted
    Entries kept_;      // the casters in the kept map, sorted
    Entries current_, inOrder_;
    std::vector<uint32_t> order_;  // the frame's casters by their entries' order
    std::vector<char> inPrevious_, inKept_;
    bool valid_ = false;
    Mat4 keptView_;
    int keptSize_ = 0;
};

}  // namespace render
