#include "content/SoldierModel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "content/SoldierRig.h"
#include "render/PlaceLights.h"

namespace content {

using render::EnvironmentLook;
using render::Mat4;
using render::MeshInstance;
using render::Rgba;
using render::ShadowRole;
using render::Shape;

namespace {

using MeshKind = Shape;
using engine::Vec3;

constexpr float kDeadShade = -0.35f;
constexpr float kRim = 0.9f;
const Rgba kRifle{0.09f, 0.09f, 0.1f, 1};
const Rgba kSoldierGlove{0.12f, 0.11f, 0.1f, 1};
const Rgba kFlash{1.0f, 0.85f, 0.45f, 1};
constexpr float kFlashLamp = 3.0f;  // his own muzzle flash's light on him, as it fires
// At night the moon's rim on his edges is stronger: the place's darkness adds this much.
constexpr float kMoonRim = 4.0f;
// A torch under the barrel: its body, its lens and the beam it throws into the night air,
// in pieces widening away from it, each fainter; the little of it that spills back on him.
const Rgba kTorchBody{0.06f, 0.06f, 0.07f, 1};
const Rgba kTorchLens{1.0f, 0.97f, 0.86f, 1};
constexpr float kTorchSpill = 0.35f;
constexpr float kTorchDark = 0.5f;    // lit only in a place at least this dark
constexpr float kTorchAhead = 0.44f;  // metres along the rifle to the lens
struct BeamPiece {
    float from, to, width, alpha;
};
constexpr BeamPiece kBeam[] = {
    {0.0f, 1.2f, 0.1f, 0.22f}, {1.2f, 3.5f, 0.32f, 0.11f}, {3.5f, 8.0f, 0.75f, 0.05f}};

// The box round a set of points, in the soldier's frame, grown by `margin`.
struct FigureBounds {
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    void take(const Mat4& part) {
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    Vec3 v = part.transformPoint({x, y, z});
                    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
                    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
                }
    }
    Mat4 box() const { return Mat4::trs((low + high) * 0.5f, {}, high - low); }
};

// A box from `a` to `b`, `width` across and `depth` deep, its depth towards `facing`.
Mat4 between(const Vec3& a, const Vec3& b, float width, float depth, const Vec3& facing) {
    Vec3 y = b - a;
    float length = std::max(y.length(), 0.01f);
    y = y * (1.0f / length);
    Vec3 x = y.cross(facing);
    if (x.length() < 1e-4f)
        x = y.cross(Vec3{1, 0, 0}.cross(y).length() > 1e-4f ? Vec3{1, 0, 0}.cross(y)
                                                            : Vec3{0, 0, 1});
    x = x.normalized();
    Vec3 z = x.cross(y);
    Mat4 m;
    const Vec3 cols[4] = {x * width, y * length, z * depth, (a + b) * 0.5f};
    for (int col = 0; col < 4; ++col) {
        m.at(0, col) = cols[col].x;
        m.at(1, col) = cols[col].y;
        m.at(2, col) = cols[col].z;
    }
    return m;
}

struct Parts {
    const Mat4& frame;
    std::vector<MeshInstance>& out;
    float shade;
    float lamp;
    float rim;
    // The stand-ins' boxes: the legs, the upper body with its arms, the head.
    FigureBounds legs, body, head;

    void add(MeshKind kind, const Mat4& at, const Rgba& colour, FigureBounds* within) {
        MeshInstance mesh{kind, frame * at, {colour.shaded(shade)}, ShadowRole::None};
        mesh.material.rim = rim;
        mesh.material.figure = true;
        mesh.material.lamp = lamp;
        out.push_back(mesh);
        if (within) within->take(at);
    }
    // A box that casts the shadow of the parts inside it: a texel of the sun's map is wider
    // than a limb, and a score of soldiers' parts would be drawn into it every frame.
    void standIn(const FigureBounds& bounds) {
        if (bounds.low.x > bounds.high.x) return;
        out.push_back(
            {MeshKind::Box, frame * bounds.box(), {Rgba{0, 0, 0, 1}}, ShadowRole::StandIn});
    }
};

// The torch on the rifle (`rifle`: the rifle's frame in the world), lit as the place is dark.
void addTorch(const Mat4& rifle, float dark, std::vector<MeshInstance>& out) {
    const Vec3 lens{0, -0.045f, kTorchAhead};
    out.push_back({MeshKind::Cylinder,
                   rifle * between(lens - Vec3{0, 0, 0.12f}, lens, 0.045f, 0.045f, {0, 1, 0}),
                   {kTorchBody},
                   ShadowRole::None});
    MeshInstance glass{MeshKind::Cylinder,
                       rifle * between(lens, lens + Vec3{0, 0, 0.01f}, 0.04f, 0.04f, {0, 1, 0}),
                       {kTorchLens},
                       ShadowRole::None};
    glass.material.glow = true;
    out.push_back(glass);
    for (const BeamPiece& piece : kBeam) {
        MeshInstance beam{
            MeshKind::Cylinder,
            rifle * between(lens + Vec3{0, 0, piece.from}, lens + Vec3{0, 0, piece.to}, piece.width,
                            piece.width, {0, 1, 0}),
            {kTorchLens.withAlpha(piece.alpha * dark)},
            ShadowRole::None};
        beam.material.glow = true;
        out.push_back(beam);
    }
}

}  // namespace

void SoldierModel::build(const Mat4& frame, const SoldierPose& pose, const EnvironmentLook& look,
                         std::vector<MeshInstance>& out, Detail detail) {
    const SoldierSkeleton s = SoldierRig::pose(pose);
    const bool lying = pose.dead || pose.fall > 0;
    const float dark = render::PlaceLights::darkness(look);
    const bool torch = pose.torch && !lying && dark > kTorchDark;
    const float lamp = lying ? 0 : kFlashLamp * pose.flash + (torch ? kTorchSpill * dark : 0);
    Parts p{frame, out, pose.dead ? kDeadShade : 0.0f, lamp, kRim * (1 + kMoonRim * dark), {},
            {},    {}};
    const Vec3 front = s.chest.transformPoint({0, 0, 1}) - s.chest.transformPoint({0, 0, 0});
    if (torch) addTorch(frame * s.rifle, dark, out);

    if (pose.flash > 0 && !lying) {
        float size = 0.15f + 0.25f * pose.flash;
        MeshInstance flash{
            MeshKind::Sphere,
            frame * s.rifle *
                Mat4::trs({0, 0, SoldierRig::kBarrelAhead + 0.12f}, {}, {size, size, size * 1.6f}),
            {kFlash.withAlpha(0.9f)}};
        flash.material.glow = true;
        out.push_back(flash);
    }

    auto onChest = [&](const Vec3& at, const Vec3& size, const Rgba& colour,
                       MeshKind kind = MeshKind::Box) {
        p.add(kind, s.chest * Mat4::trs(at, {}, size), colour, &p.body);
    };
    auto onHead = [&](const Vec3& at, const Vec3& size, const Rgba& colour, MeshKind kind) {
        p.add(kind, s.head * Mat4::trs(at, {}, size), colour, &p.head);
    };

    if (detail == Detail::Figure) {
        // Each leg straight from the hip to the sole.
        for (int i = 0; i < 2; ++i)
            p.add(MeshKind::Box,
                  between(s.hip[i], s.ankle[i] + Vec3{0, -0.07f, 0}, 0.19f, 0.22f, front),
                  look.trousers, &p.legs);
        onChest({0, 0.42f, 0}, {0.44f, 0.72f, 0.25f}, look.uniform);
        onChest({0, 0.5f, 0.01f}, {0.47f, 0.42f, 0.29f}, look.gear);  // the vest
        onHead({0, 0, 0}, {0.26f, 0.28f, 0.26f}, look.skin, MeshKind::Box);
        onHead({0, 0.09f, -0.02f}, {0.31f, 0.14f, 0.33f}, look.gear, MeshKind::Box);  // helmet
        p.standIn(p.legs);
        p.standIn(p.body);
        p.standIn(p.head);
        return;
    }

    // Legs: thigh, shin and boot each; the hips across.
    for (int i = 0; i < 2; ++i) {
        p.add(MeshKind::Box, between(s.hip[i], s.knee[i], 0.17f, 0.2f, front), look.trousers,
              &p.legs);
        p.add(MeshKind::Box, between(s.knee[i], s.ankle[i], 0.16f, 0.19f, front), look.trousers,
              &p.legs);
        p.add(MeshKind::Box,
              between(s.ankle[i] + (s.ankle[i] - s.toe[i]) * 0.35f, s.toe[i], 0.18f, 0.11f,
                      Vec3{0, 1, 0}),
              look.gear, &p.legs);
    }
    p.add(MeshKind::Box, s.pelvis * Mat4::trs({0, 0.02f, 0}, {}, {0.42f, 0.16f, 0.24f}),
          look.trousers, &p.legs);

    // Torso, vest, the pack on the back, neck, head and helmet.
    onChest({0, 0.42f, 0}, {0.44f, 0.72f, 0.25f}, look.uniform);
    onChest({0, 0.5f, 0.01f}, {0.47f, 0.42f, 0.29f}, look.gear);
    onChest({0, 0.48f, -0.16f}, {0.34f, 0.38f, 0.12f}, look.gear);  // the pack
    onChest({0, 0.84f, 0}, {0.12f, 0.14f, 0.12f}, look.skin);
    onHead({0, 0, 0}, {0.28f, 0.3f, 0.28f}, look.skin, MeshKind::Sphere);
    onHead({0, 0.07f, -0.02f}, {0.33f, 0.2f, 0.35f}, look.gear, MeshKind::Sphere);  // helmet

    // Arms, from the shoulders through the elbows to the hands.
    for (int i = 0; i < 2; ++i) {
        p.add(MeshKind::Box, between(s.shoulder[i], s.elbow[i], 0.12f, 0.13f, front), look.uniform,
              &p.body);
        p.add(MeshKind::Box, between(s.elbow[i], s.hand[i], 0.1f, 0.11f, front), look.uniform,
              &p.body);
        p.add(MeshKind::Box, Mat4::trs(s.hand[i], {}, {0.09f, 0.09f, 0.09f}), kSoldierGlove,
              &p.body);
        out.back().part = render::FigurePart::Hand;
        if (i == 1 && look.armband.a > 0)
            p.add(MeshKind::Box,
                  between(s.shoulder[i] + (s.elbow[i] - s.shoulder[i]) * 0.3f,
                          s.shoulder[i] + (s.elbow[i] - s.shoulder[i]) * 0.55f, 0.135f, 0.145f,
                          front),
                  look.armband, &p.body);
    }

    // The rifle: stock, receiver and barrel, the scope on top, grip and magazine below.
    auto onRifle = [&](const Vec3& at, const Vec3& size,
                       render::FigurePart part = render::FigurePart::Rifle) {
        p.add(MeshKind::Box, s.rifle * Mat4::trs(at, {}, size), kRifle, nullptr);
        out.back().part = part;
    };
    onRifle({0, 0, -SoldierRig::kStockBack / 2}, {0.05f, 0.1f, SoldierRig::kStockBack});
    onRifle({0, 0.01f, 0.14f}, {0.06f, 0.08f, 0.28f}, render::FigurePart::Receiver);
    onRifle({0, 0.02f, 0.28f + (SoldierRig::kBarrelAhead - 0.28f) / 2},
            {0.03f, 0.03f, SoldierRig::kBarrelAhead - 0.28f});
    onRifle({0, 0.07f, 0.12f}, {0.04f, 0.04f, 0.2f});
    onRifle({0, -0.04f, 0}, {0.04f, 0.08f, 0.05f}, render::FigurePart::Grip);
    onRifle({0, -0.07f, 0.1f}, {0.04f, 0.1f, 0.06f});

    p.standIn(p.legs);
    p.standIn(p.body);
    p.standIn(p.head);
}

}  // namespace content
