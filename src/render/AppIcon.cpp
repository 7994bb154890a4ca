/*
 * Paints the app icon in code, a round sight with a dark ring, crosshairs and a red dot over a
 * dusk sky. at() picks one pixel's colour from its distance to the centre, and the two exports
 * walk the rows from the top, with or without alpha.
 */
#include "render/AppIcon.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

struct Pixel {
    uint8_t r, g, b, a;
};

constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kRing{24, 28, 26, 255};
constexpr Pixel kHair{16, 18, 17, 255};
constexpr Pixel kDot{220, 40, 32, 255};

// Dusk through the glass: warm at the bottom, cool at the top.
Pixel sky(float height) {
    // A straight mix from low at height 0 to high at 1: red runs from 214 to 92, with 153 halfway.
    // Heights within 0 to 1 keep the result in a byte.
    auto mix = [height](float low, float high) {
        return static_cast<uint8_t>(std::lround(low + (high - low) * height));
    };
    return {mix(214, 92), mix(150, 128), mix(96, 168), 255};
}

Pixel at(int x, int y) {
    const float centre = (AppIcon::kSize - 1) / 2.0f;
    const float dx = x - centre, dy = y - centre;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float outer = AppIcon::kSize / 2.0f - 0.5f;
    const float glass = outer - AppIcon::kSize / 10.0f;
    // The tests run from the outside in, and each relies on the ones before it having failed.
    if (distance > outer) return kClear;
    if (distance > glass) return kRing;
    if (distance < AppIcon::kSize / 22.0f) return kDot;
    const bool onHair = std::abs(dx) < 1.0f || std::abs(dy) < 1.0f;
    // The hairs stop at a quarter of the glass radius, which leaves a gap of sky around the dot.
    const bool nearCentre = distance < glass * 0.25f;
    if (onHair && !nearCentre) return kHair;
    // Rows count downwards, so y is flipped: the top row gets height 1, the cool end.
    return sky(1.0f - static_cast<float>(y) / (AppIcon::kSize - 1));
}

}  // namespace

std::vector<uint8_t> AppIcon::rgba() {
    std::vector<uint8_t> out;
    out.reserve(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Pixel p = at(x, y);
            out.insert(out.end(), {p.r, p.g, p.b, p.a});
        }
    return out;
}

std::vector<uint8_t> AppIcon::rgb() {
    std::vector<uint8_t> out;
    out.reserve(kSize * kSize * 3);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Pixel p = at(x, y);
            // Without alpha the clear corners would come out black, so they take the ring's
            // colour.
            if (p.a == 0) p = kRing;
            out.insert(out.end(), {p.r, p.g, p.b});
        }
    return out;
}

}  // namespace render
