#include "render/ViewVolume.h"

#include <cmath>

namespace render {

ViewVolume::ViewVolume(const Mat4& viewProj) {
    // A point is drawn where -w <= x, y, z <= w in clip space: each bound is one plane,
    // the matrix's last row plus or minus another.
    auto row = [&](int r) {
        return Plane{viewProj.at(r, 0), viewProj.at(r, 1), viewProj.at(r, 2), viewProj.at(r, 3)};
    };
    const Plane w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const Plane a = row(axis);
        planes_[static_cast<size_t>(axis * 2)] = {w.x + a.x, w.y + a.y, w.z + a.z, w.w + a.w};
        planes_[static_cast<size_t>(axis * 2 + 1)] = {w.x - a.x, w.y - a.y, w.z - a.z, w.w - a.w};
    }
    for (Plane& p : planes_) {
        float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length > 0) p = {p.x / length, p.y / length, p.z / length, p.w / length};
    }
}

bool ViewVolume::touches(const engine::Vec3& c, float radius) const {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(radius))
        return true;
    for (const Plane& p : planes_)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
}

bool ViewVolume::touchesSwept(const engine::Vec3& a, const engine::Vec3& b, float radius) const {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.z) || !std::isfinite(b.x) ||
        !std::isfinite(b.y) || !std::isfinite(b.z) || !std::isfinite(radius))
        return true;
    // Wholly outside one plane when both ends are: the segment lies between them.
    for (const Plane& p : planes_)
        if (p.x * a.x + p.y * a.y + p.z * a.z + p.w < -radius &&
            p.x * b.x + p.y * b.y + p.z * b.z + p.w < -radius)
            return false;
    return true;
}

float ViewVolume::placedRadius(const Mat4& model, float radius) {
    // No column of the matrix stretches more than all three together: their combined
    // length bounds the stretch in any direction, shear included.
    float sum = 0;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            sum += model.at(row, col) * model.at(row, col);
    return radius * std::sqrt(sum);
}

}  // namespace render
