/*
 * Sorts the frame's casters by their bits and compares them by merging with two earlier sets:
 * those of the frame before, which tells what stands still, and those in the kept map, which tells
 * whether it still holds. The answer goes back in the caller's order. Each call to plan becomes
 * the next one's past, so it is meant to run once a frame.
 */
#include "render/ShadowCasterCache.h"

#include <algorithm>
#include <cstring>

namespace render {

bool ShadowCasterCache::Entry::operator<(const Entry& other) const {
    if (hash != other.hash) return hash < other.hash;
    if (shape != other.shape) return shape < other.shape;
    return std::memcmp(model.data(), other.model.data(), sizeof model) < 0;
}

bool ShadowCasterCache::Entry::operator==(const Entry& other) const {
    return hash == other.hash && shape == other.shape &&
           std::memcmp(model.data(), other.model.data(), sizeof model) == 0;
}

ShadowCasterCache::Entry ShadowCasterCache::entryOf(const Caster& caster) {
    Entry entry{0, caster.shape, caster.model.m};
    // Over the bits: a place that differs in any bit is another caster.
    uint32_t words[16];
    std::memcpy(words, entry.model.data(), sizeof words);
    uint64_t hash = 0x9e3779b97f4a7c15ull ^ static_cast<uint64_t>(caster.shape);
    for (uint32_t word : words)
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
    entry.hash = hash ^ (hash >> 33);
    return entry;
}

bool ShadowCasterCache::sameBits(const Mat4& a, const Mat4& b) {
    return std::memcmp(a.m.data(), b.m.data(), sizeof a.m) == 0;
}

// One pass over both lists, each entry of `other` used up by one match, so duplicates are counted:
// A A B against A B marks 1 0 1 and returns true.
bool ShadowCasterCache::mark(const Entries& sorted, const Entries& other,
                             std::vector<char>& found) {
    found.assign(sorted.size(), 0);
    size_t j = 0, matched = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        while (j < other.size() && other[j] < sorted[i])
            ++j;
        if (j < other.size() && other[j] == sorted[i]) {
            found[i] = 1;
            ++matched;
            ++j;
        }
    }
    return matched == other.size();
}

ShadowCasterCache::Plan ShadowCasterCache::plan(const std::vector<Caster>& casters,
                                                const Mat4& sunView, int size) {
    inOrder_.clear();
    for (const Caster& caster : casters)
        inOrder_.push_back(entryOf(caster));
    // The indices are sorted rather than the entries, so each answer can find its way back to the
    // caster it came from.
    order_.resize(inOrder_.size());
    for (uint32_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t a, uint32_t b) { return inOrder_[a] < inOrder_[b]; });
    current_.clear();
    for (uint32_t i : order_)
        current_.push_back(inOrder_[i]);

    // The kept map holds only what is still there, exactly where it was: a caster kept that
    // has moved or gone would leave its shadow behind.
    const bool allKeptHere = mark(current_, kept_, inKept_);
    mark(current_, previous_, inPrevious_);
    bool redraw = !valid_ || size != keptSize_ || !sameBits(sunView, keptView_) || !allKeptHere;
    if (!redraw) {
        // What has come to rest since the map was drawn is drawn over it until enough has.
        size_t stillOutside = 0;
        for (size_t i = 0; i < current_.size(); ++i)
            if (inPrevious_[i] && !inKept_[i]) ++stillOutside;
        // On the first frame nothing has a past, so an empty map is kept. If ten casters then
        // stand still, 10 >= 8 redraws it with all ten; five would go on being drawn over it.
        redraw = stillOutside >= kRekeepAt;
    }
    if (redraw) {
        kept_.clear();
        // Picked in sorted order, so kept_ needs no sort of its own before the next merge.
        for (size_t i = 0; i < current_.size(); ++i)
            if (inPrevious_[i]) kept_.push_back(current_[i]);
        // The marks must describe the map about to be drawn, not the one it replaces.
        inKept_ = inPrevious_;
        valid_ = true;
        keptView_ = sunView;
        keptSize_ = size;
    }

    Plan plan;
    plan.redrawKept = redraw;
    plan.kept.assign(casters.size(), false);
    for (size_t i = 0; i < order_.size(); ++i)
        plan.kept[order_[i]] = inKept_[i] != 0;
    // This frame becomes the one before; the old list's storage is reused, as current_ is cleared
    // on the next call.
    std::swap(previous_, current_);
    return plan;
}

}  // namespace render
