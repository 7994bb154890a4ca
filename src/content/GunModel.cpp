#include "content/GunModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

using render::Mat4;
using render::MeshInstance;
using render::Rgba;
using render::Shape;
using render::Surface;

namespace {

enum class Stock { Skeleton, Solid, Thumbhole, Folding };

struct GunSpec {
    float barrel;    // length of the barrel, metres
    float bore;      // its thickness
    float receiver;  // length of the body
    Stock stock;
    float scope;     // length of the scope, 0 for none
    float glass;     // the scope's front bell
    float magazine;  // depth of the magazine below the body
    bool bipod;
    bool brake;  // a muzzle brake at the end
    Rgba finish;
    Rgba furniture;  // stock and fore-end
};

const Rgba kBlack{0.07f, 0.07f, 0.08f, 1};
const Rgba kTan{0.55f, 0.45f, 0.3f, 1};
const Rgba kOlive{0.28f, 0.31f, 0.18f, 1};
const Rgba kGrey{0.34f, 0.35f, 0.37f, 1};
const Rgba kWood{0.46f, 0.27f, 0.14f, 1};
const Rgba kSteel{0.2f, 0.21f, 0.23f, 1};
const Rgba kLens{0.25f, 0.45f, 0.65f, 1};

// By store index, as the store lists them.
// clang-format off
const std::array<GunSpec, GunModel::kStoreGuns> kGuns = {{
    {0.62f, 0.030f, 0.34f, Stock::Skeleton,  0.30f, 0.050f, 0.14f, false, true,  kBlack, kWood},
    {0.40f, 0.026f, 0.36f, Stock::Folding,   0.24f, 0.045f, 0.20f, false, false, kBlack, kTan},
    {0.80f, 0.040f, 0.50f, Stock::Solid,     0.38f, 0.060f, 0.16f, true,  true,  kTan,   kTan},
    {0.66f, 0.032f, 0.40f, Stock::Thumbhole, 0.34f, 0.055f, 0.10f, false, false, kGrey,  kWood},
    {0.70f, 0.034f, 0.44f, Stock::Thumbhole, 0.40f, 0.062f, 0.12f, true,  false, kOlive, kOlive},
    {0.84f, 0.042f, 0.52f, Stock::Solid,     0.40f, 0.065f, 0.17f, true,  true,  kBlack, kBlack},
    {0.86f, 0.043f, 0.52f, Stock::Solid,     0.42f, 0.068f, 0.17f, true,  true,  kTan,   kBlack},
    {0.88f, 0.044f, 0.54f, Stock::Skeleton,  0.44f, 0.070f, 0.15f, true,  true,  kGrey,  kGrey},
    {0.92f, 0.046f, 0.56f, Stock::Solid,     0.46f, 0.072f, 0.18f, true,  true,  kOlive, kBlack},
    {0.96f, 0.048f, 0.58f, Stock::Thumbhole, 0.48f, 0.076f, 0.18f, true,  true,  kBlack, kGrey},
    {1.02f, 0.050f, 0.60f, Stock::Skeleton,  0.52f, 0.082f, 0.19f, true,  true,  kTan,   kTan},
}};
// clang-format on

const char* const kPictures[GunModel::kStoreGuns] = {
    "gun_svd",      "gun_m4a1",     "gun_m107",     "gun_sniper",    "gun_awp",      "gun_barrett",
    "gun_barrett7", "gun_barrett8", "gun_barrett9", "gun_barrett10", "gun_barrett11"};

const Rgba kSlide{0.36f, 0.37f, 0.4f, 1};  // the pistol's steel slide, lighter than its frame
const Rgba kGlove{0.17f, 0.15f, 0.12f, 1};
const Rgba kSleeve{0.27f, 0.29f, 0.2f, 1};

struct Builder {
    const Mat4& frame;
    std::vector<MeshInstance>& out;

    void box(const engine::Vec3& at, const engine::Vec3& size, const Rgba& colour,
             const engine::Quat& turn = {}) {
        out.push_back({Shape::Box,
                       frame * Mat4::trs(at, turn, size),
                       {colour, false, false, Surface::Metal, 0}});
    }
    // A tube along +z.
    void tube(const engine::Vec3& at, float length, float width, const Rgba& colour) {
        engine::Quat along = engine::Quat::axisAngle({1, 0, 0}, 90);
        out.push_back({Shape::Cylinder,
                       frame * Mat4::trs(at, along, {width, length, width}),
                       {colour, false, false, Surface::Metal, 0}});
    }
};

// The player's hands: the right on the grip, the left where `support` is, each with its
// sleeve running back and down out of the view.
void addHands(Builder& b, const engine::Vec3& support, bool pistol) {
    using engine::Quat;
    b.box({0, -0.045f, -0.005f}, {0.055f, 0.085f, 0.075f}, kGlove, Quat::axisAngle({1, 0, 0}, -15));
    b.box({0.03f, -0.12f, -0.17f}, {0.075f, 0.075f, 0.26f}, kSleeve, Quat::euler(28, -12, 0));
    b.box(support, {0.06f, 0.06f, 0.09f}, kGlove);
    engine::Vec3 elbow = support + engine::Vec3{pistol ? -0.05f : -0.08f, -0.1f, -0.16f};
    b.box(elbow, {0.075f, 0.075f, pistol ? 0.22f : 0.3f}, kSleeve,
          Quat::euler(pistol ? 30.0f : 32.0f, pistol ? 14.0f : 22.0f, 0));
}

// A pistol: a steel slide over a dark frame, an angled grip, a trigger guard and sights.
void buildSidearm(Builder& b) {
    using engine::Quat;
    b.box({0, 0.03f, 0.065f}, {0.03f, 0.032f, 0.19f}, kSlide);
    b.box({0, 0.007f, 0.06f}, {0.027f, 0.018f, 0.15f}, kBlack);
    b.box({0, -0.05f, -0.008f}, {0.029f, 0.105f, 0.045f}, kBlack, Quat::axisAngle({1, 0, 0}, -15));
    b.box({0, -0.022f, 0.035f}, {0.008f, 0.006f, 0.05f}, kBlack);  // the guard's foot
    b.box({0, -0.012f, 0.058f}, {0.008f, 0.022f, 0.006f}, kBlack);
    b.box({0, -0.012f, 0.03f}, {0.004f, 0.016f, 0.004f}, kSteel);  // the trigger
    b.tube({0, 0.028f, 0.165f}, 0.012f, 0.014f, kSteel);
    b.box({0, 0.05f, 0.15f}, {0.005f, 0.008f, 0.008f}, kBlack);   // front sight
    b.box({0, 0.05f, -0.02f}, {0.024f, 0.008f, 0.008f}, kBlack);  // rear sight
    b.box({0, -0.105f, -0.022f}, {0.032f, 0.012f, 0.05f}, kSteel,
          Quat::axisAngle({1, 0, 0}, -15));  // the magazine's base
}

}  // namespace

int GunModel::storeGunOfPicture(const std::string& sprite) {
    for (int i = 0; i < kStoreGuns; ++i)
        if (sprite == kPictures[i]) return i;
    return -1;
}

render::ShownModel GunModel::onShow(int gun, float yawDegrees) {
    render::ShownModel shown;
    Mat4 place = Mat4::trs({}, engine::Quat::axisAngle({0, 1, 0}, yawDegrees), {1, 1, 1}) *
                 Mat4::trs({0, 0, -0.45f}, {}, {1, 1, 1});
    build(gun, place, {}, shown.meshes);
    return shown;
}

void GunModel::build(int gun, const Mat4& frame, const GunMotion& motion,
                     std::vector<MeshInstance>& out) {
    bool pistol = gun < 0 || gun >= kStoreGuns;
    // The kick throws the muzzle up and the gun back; a reload tips it and drops the magazine.
    float kick = motion.recoil * motion.recoil;
    float tip = std::sin(std::clamp(motion.reload, 0.0f, 1.0f) * 3.14159265f);
    engine::Quat turn = engine::Quat::euler(-9.0f * kick - 10.0f * tip, 0, 25.0f * tip);
    Mat4 held = frame * Mat4::trs({0, 0.01f * kick, -0.07f * kick}, turn, {1, 1, 1});
    Builder b{held, out};
    if (pistol) {
        buildSidearm(b);
        if (motion.hands) addHands(b, {-0.03f, -0.05f, 0.0f}, true);
        return;
    }
    const GunSpec& g = kGuns[static_cast<size_t>(gun)];

    float bodyTop = 0.05f;
    b.box({0, 0.02f, g.receiver * 0.35f}, {0.05f, 0.07f, g.receiver}, g.finish);
    b.box({0, -0.04f, 0}, {0.035f, 0.1f, 0.05f}, g.furniture,
          engine::Quat::axisAngle({1, 0, 0}, -15));  // the grip
    // The fore-end and the barrel beyond it.
    float front = g.receiver * 0.85f;
    b.box({0, 0.0f, front + 0.09f}, {0.055f, 0.055f, 0.2f}, g.furniture);
    b.tube({0, 0.02f, front + g.barrel / 2}, g.barrel, g.bore, kSteel);
    if (g.brake) b.tube({0, 0.02f, front + g.barrel + 0.03f}, 0.07f, g.bore * 1.9f, kSteel);
    // The stock behind the grip.
    switch (g.stock) {
        case Stock::Solid:
            b.box({0, -0.01f, -0.2f}, {0.045f, 0.11f, 0.3f}, g.furniture);
            break;
        case Stock::Thumbhole:
            b.box({0, 0.02f, -0.2f}, {0.045f, 0.05f, 0.3f}, g.furniture);
            b.box({0, -0.05f, -0.26f}, {0.045f, 0.06f, 0.18f}, g.furniture);
            break;
        case Stock::Skeleton:
            b.box({0, 0.02f, -0.2f}, {0.03f, 0.025f, 0.3f}, g.furniture);
            b.box({0, -0.04f, -0.22f}, {0.03f, 0.025f, 0.26f}, g.furniture);
            b.box({0, -0.01f, -0.34f}, {0.045f, 0.1f, 0.03f}, g.furniture);
            break;
        case Stock::Folding:
            b.box({0, 0.0f, -0.12f}, {0.02f, 0.02f, 0.16f}, g.furniture);
            break;
    }
    // The magazine, dropped out and back during a reload.
    if (g.magazine > 0)
        b.box({0, -0.02f - g.magazine / 2 - 0.12f * tip, g.receiver * 0.3f},
              {0.035f, g.magazine, 0.07f}, g.finish);
    // Glass on two mounts.
    if (g.scope > 0) {
        float lift = bodyTop + g.glass * 0.6f;
        float mid = g.receiver * 0.35f;
        b.box({0, bodyTop + 0.01f, mid - g.scope * 0.25f}, {0.02f, 0.03f, 0.02f}, kSteel);
        b.box({0, bodyTop + 0.01f, mid + g.scope * 0.25f}, {0.02f, 0.03f, 0.02f}, kSteel);
        b.tube({0, lift, mid}, g.scope, g.glass * 0.55f, kBlack);
        b.tube({0, lift, mid + g.scope / 2 - 0.03f}, 0.07f, g.glass, kBlack);
        b.tube({0, lift, mid - g.scope / 2 + 0.02f}, 0.05f, g.glass * 0.8f, kBlack);
        b.box({0, lift, mid + g.scope / 2 + 0.005f}, {g.glass * 0.7f, g.glass * 0.7f, 0.004f},
              kLens);
    }
    if (g.bipod)
        for (float side : {-1.0f, 1.0f})
            b.box({side * 0.03f, -0.08f, front + 0.15f}, {0.012f, 0.18f, 0.012f}, kSteel,
                  engine::Quat::axisAngle({0, 0, 1}, side * 14));
    if (motion.hands) addHands(b, {-0.005f, -0.045f, front + 0.06f}, false);
}

}  // namespace content
