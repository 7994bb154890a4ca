/*
 * Keeps one shared list of the points that are enabled, so callers can go through them or check a
 * remembered pointer before using it. A point joins once however often it is enabled, and
 * disabling it also gives up its holder.
 */
#include "kit/CoverPoint.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace kit {

ENGINE_REFLECT(CoverPoint) {
    r.field("top", &CoverPoint::top);
}

namespace {
std::vector<CoverPoint*>& points() {
    static std::vector<CoverPoint*> all;
    return all;
}
}  // namespace

const std::vector<CoverPoint*>& CoverPoint::live() {
    return points();
}

// Compares addresses and never reads through `point`, so it may be asked about one already
// destroyed.
bool CoverPoint::stillLive(const CoverPoint* point) {
    return point && std::find(points().begin(), points().end(), point) != points().end();
}

engine::Vec3 CoverPoint::facing() const {
    engine::Vec3 ahead = gameObject().forward();
    ahead.y = 0;
    float length = ahead.length();
    return length > 1e-6f ? ahead * (1 / length) : engine::Vec3{0, 0, 1};
}

void CoverPoint::leave(const void* holder) {
    if (holder_ == holder) holder_ = nullptr;
}

void CoverPoint::OnEnable() {
    if (std::find(points().begin(), points().end(), this) == points().end())
        points().push_back(this);
}

void CoverPoint::OnDisable() {
    std::erase(points(), this);
    holder_ = nullptr;
}

void CoverPoint::OnDestroy() {
    std::erase(points(), this);
}

}  // namespace kit
