#include "content/SoldierModel.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using MeshKind = Shape;
using engine::Quat;
using engine::Vec3;

constexpr float kDeadShade = -0.35f;
constexpr float kRim = 0.9f;
constexpr float kLegLength = 0.72f;  // hip to sole, standing
constexpr float kWaistY = -0.28f;    // the hips below the body's centre, standing
constexpr float kFlinchLean = 6.0f;  // degrees a hit throws the shoulders back
constexpr float kDegrees = static_cast<float>(180.0 / engine::kPi);
const Rgba kRifle{0.09f, 0.09f, 0.1f, 1};
const Rgba kFlash{1.0f, 0.85f, 0.45f, 1};

struct Parts {
    const Mat4& frame;
    const EnvironmentLook& look;
    std::vector<MeshInstance>& out;
    float shade;

    void add(MeshKind kind, const Mat4& at, const Rgba& colour) {
        MeshInstance mesh{kind, frame * at, {colour.shaded(shade)}, ShadowRole::None};
        mesh.material.rim = kRim;
        out.push_back(mesh);
    }
    // A box that casts the shadow of the parts inside it: a texel of the sun's map is wider
    // than a limb, and a score of soldiers' parts would be drawn into it every frame.
    void standIn(const Mat4& at) {
        MeshInstance mesh{MeshKind::Box, frame * at, {Rgba{0, 0, 0, 1}}, ShadowRole::StandIn};
        out.push_back(mesh);
    }
    // A limb hanging from a joint: `length` long down its own -y, turned by `swing`.
    void limb(const Vec3& joint, const Quat& swing, float length, float width, float depth,
              const Rgba& colour) {
        Mat4 at = Mat4::trs(joint, swing, {1, 1, 1}) *
                  Mat4::trs({0, -length / 2, 0}, {}, {width, length, depth});
        add(MeshKind::Box, at, colour);
    }
};

}  // namespace

void SoldierModel::build(const Mat4& frame, const SoldierPose& pose, const EnvironmentLook& look,
                         std::vector<MeshInstance>& out, Detail detail) {
    Parts p{frame, look, out, pose.dead ? kDeadShade : 0.0f};
    const float t = static_cast<float>(pose.time) + pose.seed * 7.0f;
    // Breathing and a slow sway; a hit throws the shoulders back.
    float sway = pose.dead ? 0 : 2.0f * std::sin(t * 0.9f);
    // A small jolt only: the head stays inside its zone.
    float lean = -pose.flinch * kFlinchLean;
    Quat upper = Quat::euler(lean, sway, 0);
    // The knees bend only so far; lower than that (ducked right down behind cover) the body
    // goes on down with its hit zones, the folded legs below the ground.
    const float crouch = std::clamp(pose.crouch, 0.0f, kLegLength - 0.1f);
    const Vec3 waist{0, kWaistY - std::max(pose.crouch, 0.0f), 0};

    // Legs from the hips to the ground, a stride when walking, the knees bent forward as far
    // as a crouch needs for the feet to stay on the ground.
    float stride = pose.walk != 0 ? 28.0f * std::sin(pose.walk) : 0;
    float bend = std::acos((kLegLength - crouch) / kLegLength) * kDegrees;
    const float half = kLegLength / 2;

    // The legs' shadow: from the soles to the hips, as deep as the stride and the bent knees
    // reach.
    const float soles = kWaistY - kLegLength;
    const float reach = 0.24f + 2 * kLegLength * std::sin(std::fabs(stride) / kDegrees);
    const float kneesAhead = half * std::sin(bend / kDegrees);
    p.standIn(Mat4::trs({0, (soles + waist.y) / 2, kneesAhead / 2}, {},
                        {0.44f, waist.y - soles, reach + kneesAhead}));

    // The upper body turns about the waist.
    Mat4 chest = Mat4::trs(waist, upper, {1, 1, 1});
    // Its shadow: the torso with the arms at its sides, and the helmeted head.
    const float armsOut = 0.5f * pose.aim;  // raised round the rifle, ahead and wider
    p.standIn(chest * Mat4::trs({0, 0.42f, 0.04f + armsOut / 2}, {},
                                {0.62f + armsOut, 0.84f, 0.36f + armsOut}));
    p.standIn(chest * Mat4::trs({0, 1.05f, 0}, {}, {0.3f, 0.32f, 0.32f}));
    auto onChest = [&](const Vec3& at, const Vec3& size, const Rgba& colour,
                       MeshKind kind = MeshKind::Box) {
        p.add(kind, chest * Mat4::trs(at, {}, size), colour);
    };
    onChest({0, 0.42f, 0}, {0.44f, 0.72f, 0.25f}, look.uniform);
    onChest({0, 0.5f, 0.01f}, {0.47f, 0.42f, 0.29f}, look.gear);  // the vest

    // The rifle: across the body held low, or level at the shoulder, kicked by a shot.
    const float raise = pose.aim;
    const float kick = pose.flash * 0.05f;
    const Vec3 grip = Vec3{0.1f, 0.3f + 0.32f * raise, 0.22f + 0.12f * raise - kick};
    const Quat hold =
        upper * Quat::euler(-10.0f * (1 - raise) - 4.0f * pose.flash, 0, 30.0f * (1 - raise));
    const Mat4 rifle = Mat4::trs(waist + upper.rotate(grip), hold, {1, 1, 1});
    if (pose.flash > 0 && !pose.dead) {
        float size = 0.15f + 0.25f * pose.flash;
        MeshInstance flash{MeshKind::Sphere,
                           frame * rifle * Mat4::trs({0, 0, 0.7f}, {}, {size, size, size * 1.6f}),
                           {kFlash.withAlpha(0.9f)}};
        flash.material.glow = true;
        out.push_back(flash);
    }

    if (detail == Detail::Figure) {
        // Each leg straight from the hip to the sole, swung with the stride.
        for (float side : {-1.0f, 1.0f})
            p.limb({side * 0.12f, waist.y, 0}, Quat::euler(side * stride, 0, 0),
                   waist.y - soles, 0.19f, 0.22f, look.trousers);
        onChest({0, 1.03f, 0.01f}, {0.26f, 0.28f, 0.26f}, look.skin);
        onChest({0, 1.12f, -0.01f}, {0.31f, 0.14f, 0.33f}, look.gear);  // helmet
        return;
    }

    // Each leg its thigh, shin and boot; the hips across.
    for (float side : {-1.0f, 1.0f}) {
        Vec3 hip{side * 0.13f, waist.y, 0};
        Quat thigh = Quat::euler(side * stride - bend, 0, 0);
        p.limb(hip, thigh, half + 0.02f, 0.17f, 0.2f, look.trousers);
        Vec3 knee = hip + thigh.rotate({0, -half, 0});
        Quat shin = Quat::euler(side * stride + bend, 0, 0);
        p.limb(knee, shin, half, 0.16f, 0.19f, look.trousers);
        Mat4 boot = Mat4::trs(knee, shin, {1, 1, 1}) *
                    Mat4::trs({0, -half + 0.04f, 0.04f}, {}, {0.18f, 0.11f, 0.28f});
        p.add(MeshKind::Box, boot, look.gear);
    }
    p.add(MeshKind::Box, Mat4::trs({0, waist.y - 0.02f, 0}, {}, {0.42f, 0.14f, 0.24f}),
          look.trousers);
    onChest({0, 0.84f, 0}, {0.12f, 0.12f, 0.12f}, look.skin);
    onChest({0, 1.03f, 0.01f}, {0.28f, 0.3f, 0.28f}, look.skin, MeshKind::Sphere);
    onChest({0, 1.1f, -0.01f}, {0.33f, 0.2f, 0.35f}, look.gear, MeshKind::Sphere);  // helmet

    // Arms: hanging, or up round the rifle at the shoulder.
    for (float side : {-1.0f, 1.0f}) {
        Vec3 shoulder{side * 0.27f, 0.72f, 0};
        float forward = -20.0f - 60.0f * raise;
        float inward = side * (6.0f + 22.0f * raise);
        Quat arm = upper * Quat::euler(forward, 0, inward);
        p.limb(waist + upper.rotate(shoulder), arm, 0.32f, 0.12f, 0.13f, look.uniform);
        Vec3 elbow = waist + upper.rotate(shoulder) + arm.rotate({0, -0.32f, 0});
        Quat fore = arm * Quat::euler(-40.0f - 30.0f * raise, 0, 0);
        p.limb(elbow, fore, 0.28f, 0.1f, 0.11f, look.uniform);
        if (side > 0 && look.armband.a > 0)
            p.limb(waist + upper.rotate(shoulder) + arm.rotate({0, -0.12f, 0}), arm, 0.07f, 0.135f,
                   0.145f, look.armband);
    }

    p.add(MeshKind::Box, rifle * Mat4::trs({0, 0, 0.2f}, {}, {0.06f, 0.09f, 0.85f}), kRifle);
    p.add(MeshKind::Box, rifle * Mat4::trs({0, -0.09f, 0.22f}, {}, {0.05f, 0.14f, 0.07f}), kRifle);
}

}  // namespace render
