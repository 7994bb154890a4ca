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

// `base` moved by `at` in its own frame and its axes scaled by `size`: base * T(at) *
// S(size), without the sums with nothing in them.
Mat4 sized(const Mat4& base, const Vec3& at, const Vec3& size) {
    Mat4 r;
    const float scale[3] = {size.x, size.y, size.z};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            r.at(row, col) = base.at(row, col) * scale[col];
    const Vec3 t = base.transformPoint(at);
    r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
    return r;
}

// `outer` * `inner` for frames that only turn, scale and move (no perspective row), as
// every part's and the soldier's are: the products with the last row's zeros left out.
Mat4 composed(const Mat4& outer, const Mat4& inner) {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 3; ++row) {
            float sum = outer.at(row, 0) * inner.at(0, col) + outer.at(row, 1) * inner.at(1, col) +
                        outer.at(row, 2) * inner.at(2, col);
            r.at(row, col) = col == 3 ? sum + outer.at(row, 3) : sum;
        }
    return r;
}

// The box round a set of parts, in the soldier's frame.
struct FigureBounds {
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    // A unit box taken by `part` reaches half the length of each of its axes along x, y
    // and z, either side of its middle: its corners need not be visited one by one.
    void take(const Mat4& part) {
        float reach[3];
        for (int row = 0; row < 3; ++row)
            reach[row] = 0.5f * (std::fabs(part.at(row, 0)) + std::fabs(part.at(row, 1)) +
                                 std::fabs(part.at(row, 2)));
        const Vec3 middle{part.at(0, 3), part.at(1, 3), part.at(2, 3)};
        const Vec3 half{reach[0], reach[1], reach[2]};
        const Vec3 l = middle - half, h = middle + half;
        low = {std::min(low.x, l.x), std::min(low.y, l.y), std::min(low.z, l.z)};
        high = {std::max(high.x, h.x), std::max(high.y, h.y), std::max(high.z, h.z)};
    }
    Mat4 box() const { return sized(Mat4{}, (low + high) * 0.5f, high - low); }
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

    // A part placed by `at` in the soldier's frame.
    void add(MeshKind kind, const Mat4& at, const Rgba& colour, FigureBounds* within) {
        place(kind, composed(frame, at), colour);
        if (within) within->take(at);
    }
    // A part on one of the rig's frames (`joint`, and `world`, the same taken to the world
    // once for all its parts), moved by `at` in it and `size` large.
    void addOn(const Mat4& joint, const Mat4& world, MeshKind kind, const Vec3& at,
               const Vec3& size, const Rgba& colour, FigureBounds* within) {
        place(kind, sized(world, at, size), colour);
        if (within) within->take(sized(joint, at, size));
    }
    void place(MeshKind kind, const Mat4& model, const Rgba& colour) {
        MeshInstance& mesh = out.emplace_back();
        mesh.shape = kind;
        mesh.model = model;
        mesh.material.colour = colour.shaded(shade);
        mesh.material.rim = rim;
        mesh.material.figure = true;
        mesh.material.lamp = lamp;
        mesh.shadow = ShadowRole::None;
    }
    // A box that casts the shadow of the parts inside it: a texel of the sun's map is wider
    // than a limb, and a score of soldiers' parts would be drawn into it every frame.
    void standIn(const FigureBounds& bounds) {
        if (bounds.low.x > bounds.high.x) return;
        out.push_back({MeshKind::Box,
                       composed(frame, bounds.box()),
                       {Rgba{0, 0, 0, 1}},
                       ShadowRole::StandIn});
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

SoldierModel::Detail SoldierModel::detailFor(float linesTall) {
    if (linesTall >= kFigureBelowLines) return Detail::Full;
    return linesTall < kSpeckBelowLines ? Detail::Speck : Detail::Figure;
}

SoldierModel::Detail SoldierModel::detailFor(float linesTall, Detail was) {
    // Each threshold is met going down at its lower edge of the band, going up at its
    // upper edge; within the band the detail stays as it was.
    auto below = [&](float threshold, bool wasBelow) {
        return linesTall < threshold * (wasBelow ? 1 + kDetailBand : 1 - kDetailBand);
    };
    if (!below(kFigureBelowLines, was != Detail::Full)) return Detail::Full;
    return below(kSpeckBelowLines, was == Detail::Speck) ? Detail::Speck : Detail::Figure;
}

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
    // The rig's frames in the world, each once for all the parts on it.
    const Mat4 chest = composed(frame, s.chest), head = composed(frame, s.head);
    const Mat4 rifle = composed(frame, s.rifle);
    if (torch) addTorch(rifle, dark, out);

    if (pose.flash > 0 && !lying) {
        float size = 0.15f + 0.25f * pose.flash;
        MeshInstance flash{
            MeshKind::Sphere,
            sized(rifle, {0, 0, SoldierRig::kBarrelAhead + 0.12f}, {size, size, size * 1.6f}),
            {kFlash.withAlpha(0.9f)}};
        flash.material.glow = true;
        out.push_back(flash);
    }

    auto onChest = [&](const Vec3& at, const Vec3& size, const Rgba& colour,
                       MeshKind kind = MeshKind::Box) {
        p.addOn(s.chest, chest, kind, at, size, colour, &p.body);
    };
    auto onHead = [&](const Vec3& at, const Vec3& size, const Rgba& colour, MeshKind kind) {
        p.addOn(s.head, head, kind, at, size, colour, &p.head);
    };

    if (detail == Detail::Speck) {
        // The legs as one, hip to sole; the body with its vest; the head under the helmet.
        p.add(MeshKind::Box,
              between((s.hip[0] + s.hip[1]) * 0.5f,
                      (s.ankle[0] + s.ankle[1]) * 0.5f + Vec3{0, -0.07f, 0}, 0.42f, 0.22f, front),
              look.trousers, &p.legs);
        onChest({0, 0.44f, 0}, {0.46f, 0.76f, 0.28f}, look.uniform);
        onHead({0, 0.02f, -0.01f}, {0.3f, 0.3f, 0.32f}, look.gear, MeshKind::Box);
        p.standIn(p.legs);
        p.standIn(p.body);
        p.standIn(p.head);
        return;
    }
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
    p.addOn(s.pelvis, composed(frame, s.pelvis), MeshKind::Box, {0, 0.02f, 0},
            {0.42f, 0.16f, 0.24f}, look.trousers, &p.legs);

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
        p.add(MeshKind::Box, sized(Mat4{}, s.hand[i], {0.09f, 0.09f, 0.09f}), kSoldierGlove,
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
        p.addOn(s.rifle, rifle, MeshKind::Box, at, size, kRifle, nullptr);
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
