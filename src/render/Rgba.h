#pragma once

#include <algorithm>

#include "engine/Colour.h"

namespace render {

// A colour as the GPU takes it: four floats from 0 to 1, alpha not premultiplied.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;

    static Rgba of(const engine::Colour& c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0).
    Rgba shaded(float amount) const {
        auto towards = [amount](float v) {
            return amount >= 0 ? v + (1 - v) * amount : v * (1 + amount);
        };
        return {towards(r), towards(g), towards(b), a};
    }
    Rgba greyed(float amount) const {
        float grey = 0.3f * r + 0.59f * g + 0.11f * b;
        auto mix = [&](float v) { return v + (grey - v) * amount; };
        return {mix(r), mix(g), mix(b), a};
    }
    Rgba scaledAlpha(float factor) const { return {r, g, b, std::clamp(a * factor, 0.0f, 1.0f)}; }
};

struct Point {
    float x = 0, y = 0;
};

// A rectangle in pixels or reference units, y down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    bool contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
    float centreX() const { return x + w / 2; }
    float centreY() const { return y + h / 2; }
    Rect inset(float dx, float dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
};

}  // namespace render
