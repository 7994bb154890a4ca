#include "content/DroneModel.h"

#include <cmath>

namespace content {

using render::Mat4;
using render::MeshInstance;
using render::Rgba;
using render::Shape;
using render::Surface;

namespace {

using engine::Quat;
using engine::Vec3;

const Rgba kShell{0.2f, 0.22f, 0.25f, 1};
const Rgba kArm{0.12f, 0.12f, 0.13f, 1};
const Rgba kRotor{0.55f, 0.57f, 0.6f, 0.55f};
const Rgba kCamera{0.05f, 0.05f, 0.06f, 1};
const Rgba kPort{0.95f, 0.15f, 0.1f, 1};
const Rgba kStarboard{0.1f, 0.95f, 0.3f, 1};
constexpr float kTurnSpeed = 20;     // degrees per second of its slow hovering turn
constexpr float kRotorSpeed = 2400;  // degrees per second
constexpr float kBlinkRate = 1.5f;   // blinks per second
constexpr float kDownedShade = -0.4f;

}  // namespace

void DroneModel::build(const Mat4& zone, double time, bool dead, std::vector<MeshInstance>& out) {
    const float t = static_cast<float>(time);
    const float shade = dead ? kDownedShade : 0.0f;
    // In the zone's unit box: x and z from -0.5 to 0.5, y likewise; the arms reach 0.45 at
    // most from the centre, the rotors' discs 0.12 beyond their hubs' 0.3.
    Mat4 body =
        zone * Mat4::trs({0, 0, 0}, Quat::euler(0, dead ? 0 : t * kTurnSpeed, 0), {1, 1, 1});
    auto add = [&](Shape shape, const Mat4& at, const Rgba& colour, bool glow = false) {
        MeshInstance mesh{shape, body * at, {glow ? colour : colour.shaded(shade)}};
        mesh.material.glow = glow;
        mesh.material.surface = Surface::Metal;
        out.push_back(mesh);
    };
    add(Shape::Box, Mat4::trs({0, 0.05f, 0}, {}, {0.32f, 0.45f, 0.32f}), kShell);
    add(Shape::Sphere, Mat4::trs({0, -0.25f, 0.1f}, {}, {0.14f, 0.35f, 0.14f}), kCamera);
    for (int k = 0; k < 4; ++k) {
        float yaw = 45.0f + 90.0f * static_cast<float>(k);
        Quat along = Quat::euler(0, yaw, 0);
        add(Shape::Box, Mat4::trs(along.rotate({0, 0.1f, 0.16f}), along, {0.05f, 0.12f, 0.3f}),
            kArm);
        Vec3 hub = along.rotate({0, 0.1f, 0.3f});
        add(Shape::Cylinder, Mat4::trs(hub + Vec3{0, 0.12f, 0}, {}, {0.05f, 0.25f, 0.05f}), kArm);
        float spin = dead ? 0 : t * kRotorSpeed * (k % 2 ? 1.0f : -1.0f);
        add(Shape::Box,
            Mat4::trs(hub + Vec3{0, 0.26f, 0}, Quat::euler(0, spin, 0), {0.24f, 0.03f, 0.03f}),
            kRotor);
        add(Shape::Cylinder, Mat4::trs(hub + Vec3{0, 0.27f, 0}, {}, {0.22f, 0.01f, 0.22f}),
            kRotor.withAlpha(0.25f));
    }
    // Red to port, green to starboard, blinking together.
    bool lit = !dead && std::fmod(t * kBlinkRate, 1.0f) < 0.35f;
    for (float side : {-1.0f, 1.0f}) {
        const Rgba& colour = side < 0 ? kPort : kStarboard;
        add(Shape::Sphere, Mat4::trs({side * 0.17f, 0.1f, 0.12f}, {}, {0.05f, 0.15f, 0.05f}),
            lit ? colour : colour.shaded(-0.6f), lit);
    }
}

}  // namespace content
