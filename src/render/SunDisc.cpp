/*
 * Bounds the sun's disc on screen: the sun's direction is projected through the camera to a point,
 * the disc's angular radius is turned into a half width and half height in pixels, and the box is
 * cut to the viewport.
 */
#include "render/SunDisc.h"

#include <algorithm>
#include <cmath>

namespace render {

// A size of 100 gives a cosine of 0.99, about 8 degrees; the clamp keeps acos within its domain.
float SunDisc::edgeAngle(float sunSize) {
    // The disc fades in from where the cosine of the angle to the sun is 1 - 1 / sunSize.
    return std::acos(std::clamp(1 - 1 / sunSize, -1.0f, 1.0f));
}

std::optional<SunDisc::Pixels> SunDisc::bounds(const CameraView& camera,
                                               const engine::Vec3& sunDirection, float sunSize,
                                               const Pixels& viewport) {
    // At a size of 1 the edge would be 90 degrees off, where the tangent has no use, and a zero
    // direction cannot be normalized.
    if (sunSize <= 1 || sunDirection.length() < 1e-6f) return std::nullopt;
    // The light travels along sunDirection, so the sun lies the other way.
    const engine::Vec3 toSun = sunDirection.normalized() * -1.0f;
    const float ahead = toSun.dot(camera.rotation.rotate({0, 0, 1}));
    if (ahead < kMinAhead) return std::nullopt;
    const float halfHeight =
        std::tan(camera.fieldOfView * static_cast<float>(engine::kPi) / 360.0f);
    const float halfWidth = halfHeight * camera.aspect;
    const float x = toSun.dot(camera.rotation.rotate({1, 0, 0})) / ahead / halfWidth;
    const float y = toSun.dot(camera.rotation.rotate({0, 1, 0})) / ahead / halfHeight;
    // Seen off the middle of the view the disc is stretched, by as much as 1 / ahead squared.
    const float reach = std::tan(edgeAngle(sunSize)) / (ahead * ahead);
    const float rx = reach / halfWidth * static_cast<float>(viewport.width) / 2 + kMarginPixels;
    const float ry = reach / halfHeight * static_cast<float>(viewport.height) / 2 + kMarginPixels;
    const float cx = static_cast<float>(viewport.x) + (x + 1) / 2 * static_cast<float>(viewport.width);
    const float cy =
        static_cast<float>(viewport.y) + (y + 1) / 2 * static_cast<float>(viewport.height);
    // Rounded outwards, so partly covered pixels are kept.
    const int left = std::max(static_cast<int>(std::floor(cx - rx)), viewport.x);
    const int bottom = std::max(static_cast<int>(std::floor(cy - ry)), viewport.y);
    const int right = std::min(static_cast<int>(std::ceil(cx + rx)), viewport.x + viewport.width);
    const int top = std::min(static_cast<int>(std::ceil(cy + ry)), viewport.y + viewport.height);
    if (right <= left || top <= bottom) return std::nullopt;
    return Pixels{left, bottom, right - left, top - bottom};
}

}  // namespace render
