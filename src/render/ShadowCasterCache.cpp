#include "render/ShadowCasterCache.h"

#include <cstring>

namespace render {

bool ShadowCasterCache::Key::operator==(const Key& other) const {
    return shape == other.shape && std::memcmp(model.data(), other.model.data(), sizeof model) == 0;
}

size_t ShadowCasterCache::KeyHash::operator()(const Key& key) const {
    // FNV-1a over the bits: a place that differs in any bit is another caster.
    size_t hash = 1469598103934665603ull ^ static_cast<size_t>(key.shape);
    const auto* bytes = reinterpret_cast<const unsigned char*>(key.model.data());
    for (size_t i = 0; i < sizeof key.model; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

bool ShadowCasterCache::sameBits(const Mat4& a, const Mat4& b) {
    return std::memcmp(a.m.data(), b.m.data(), sizeof a.m) == 0;
}

ShadowCasterCache::Plan ShadowCasterCache::plan(const std::vector<Caster>& casters,
                                                const Mat4& sunView, int size) {
    KeySet current;
    current.reserve(casters.size());
    for (const Caster& caster : casters)
        current.insert(keyOf(caster));

    // The kept map holds only what is still there, exactly where it was: a caster kept that
    // has moved or gone would leave its shadow behind.
    bool redraw = !valid_ || size != keptSize_ || !sameBits(sunView, keptView_);
    for (auto it = kept_.begin(); !redraw && it != kept_.end(); ++it)
        redraw = current.count(*it) == 0;
    if (!redraw) {
        // What has come to rest since the map was drawn is drawn over it until enough has.
        size_t stillOutside = 0;
        for (const Key& key : current)
            if (kept_.count(key) == 0 && previous_.count(key) != 0) ++stillOutside;
        redraw = stillOutside >= kRekeepAt;
    }
    if (redraw) {
        kept_.clear();
        for (const Key& key : current)
            if (previous_.count(key) != 0) kept_.insert(key);
        valid_ = true;
        keptView_ = sunView;
        keptSize_ = size;
    }

    Plan plan;
    plan.redrawKept = redraw;
    plan.kept.reserve(casters.size());
    for (const Caster& caster : casters)
        plan.kept.push_back(kept_.count(keyOf(caster)) != 0);
    previous_ = std::move(current);
    return plan;
}

}  // namespace render
