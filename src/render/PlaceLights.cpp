#include "render/PlaceLights.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using engine::Vec3;

// A street lamp lights the pavement round its post; a billboard, larger and dimmer, as far.
constexpr float kGlowStrength = 2.2f;
constexpr float kLeastGlowReach = 14;  // metres
constexpr float kMostGlowReach = 24;
constexpr float kGlowReachPerMetre = 2;  // of the square root of its face
// A wall of windows lights a man beside it by the share of them lit.
constexpr float kWindowStrength = 3.2f;
constexpr float kWindowReach = 25;  // metres from the wall: across a street
const Rgba kWindowColour{1.0f, 0.78f, 0.45f, 1};
// Glowing shapes larger than this are the sky's or the ground's, not lamps.
constexpr float kLargestGlow = 40;

Vec3 column(const Mat4& m, int c) {
    return {m.at(0, c), m.at(1, c), m.at(2, c)};
}

float fall(float distance, float reach) {
    float f = std::clamp(1 - distance / reach, 0.0f, 1.0f);
    return f * f;
}

}  // namespace

float PlaceLights::darkness(const EnvironmentLook& look) {
    float dark = look.windowsLit * (1 - std::clamp(look.sunStrength, 0.0f, 1.0f));
    float t = std::clamp(dark / 0.2f, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

PlaceLights::PlaceLights(const std::vector<MeshInstance>& meshes, const EnvironmentLook& look)
    : strength_(darkness(look)), windowsShare_(look.windowsLit) {
    if (strength_ <= 0) return;
    for (const MeshInstance& mesh : meshes) {
        const Material& m = mesh.material;
        if (m.figure) continue;
        if (m.glow && m.colour.a >= 1) {
            const Vec3 sizes{column(mesh.model, 0).length(), column(mesh.model, 1).length(),
                             column(mesh.model, 2).length()};
            if (std::max({sizes.x, sizes.y, sizes.z}) > kLargestGlow) continue;
            float face = std::max({sizes.x * sizes.y, sizes.y * sizes.z, sizes.x * sizes.z});
            float reach = std::clamp(kLeastGlowReach + kGlowReachPerMetre * std::sqrt(face),
                                     kLeastGlowReach, kMostGlowReach);
            glows_.push_back({column(mesh.model, 3), m.colour, reach});
        } else if (m.surface == Surface::Windows && look.windowsLit > 0) {
            const Vec3 a = column(mesh.model, 0), b = column(mesh.model, 1),
                       c = column(mesh.model, 2);
            walls_.push_back({mesh.model, 0.5f * std::sqrt(a.dot(a) + b.dot(b) + c.dot(c))});
        }
    }
}

PlaceLights::Reaching PlaceLights::at(const Vec3& point) const {
    Vec3 way{};
    float total = 0;
    float r = 0, g = 0, b = 0;
    auto take = [&](const Vec3& from, const Rgba& colour, float strength) {
        Vec3 d = from - point;
        float length = d.length();
        if (strength <= 0 || length < 1e-3f) return;
        way += d * (strength / length);
        total += strength;
        r += colour.r * strength, g += colour.g * strength, b += colour.b * strength;
    };
    for (const Glow& glow : glows_) {
        float d = (glow.centre - point).length();
        if (d < glow.reach) take(glow.centre, glow.colour, kGlowStrength * fall(d, glow.reach));
    }
    for (const Wall& wall : walls_) {
        // The nearest point of the wall's box, if it is on an upright face beside him (not
        // the roof under his feet).
        const Vec3 centre = column(wall.model, 3);
        if ((centre - point).length() > wall.reach + kWindowReach) continue;  // far off
        Vec3 nearest = centre;
        bool onTop = false;
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 a = column(wall.model, axis);
            float size2 = a.dot(a);
            if (size2 < 1e-6f) continue;
            float t = (point - centre).dot(a) / size2;
            if (t > 0.5f && std::abs(a.y) > 0.7f * std::sqrt(size2)) onTop = true;
            nearest += a * std::clamp(t, -0.5f, 0.5f);
        }
        float d = (nearest - point).length();
        if (onTop || d >= kWindowReach) continue;
        take(nearest, kWindowColour, kWindowStrength * windowsShare_ * fall(d, kWindowReach));
    }
    Reaching out;
    if (total <= 0) return out;
    out.towards = way.normalized();
    if (out.towards.length() < 0.5f) out.towards = Vec3{0, 1, 0};
    // As bright as all of it together, in the colour of its mix.
    out.colour = {r * strength_, g * strength_, b * strength_, 1};
    return out;
}

}  // namespace render
