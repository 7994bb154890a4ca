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

enum class Stock { Skeleton, Solid, Thumbhole, Folding, Sporter, None };
// How it is worked: a magazine ahead of the grip that feeds itself, a bolt worked by hand,
// or a bullpup whose action and magazine sit behind the grip, in the butt.
enum class Action { SemiAuto, Bolt, Bullpup };
enum class Muzzle { Bare, Brake, HeavyBrake, Suppressor };
enum class Optic { Scope, RedDot };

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
    // What sets the guns apart beyond their proportions; the first gun has none of it.
    struct Look {
        Action action = Action::SemiAuto;
        Muzzle muzzle = Muzzle::Bare;  // beyond `brake`'s small one
        Optic optic = Optic::Scope;
        float foreEnd = 0;     // a longer fore-end or handguard, metres; 0 for the short one
        float body = 0;        // the receiver's extra height, for the heavy guns
        bool curved = false;   // the magazine curves forward
        bool rail = false;     // a rail along the top, from the body over the fore-end
        bool handle = false;   // a carrying handle over the body
        bool cheek = false;    // a raised cheek piece on the stock
        bool monopod = false;  // a leg under the butt
        bool longBipod = false;
    } look;
};

const Rgba kBlack{0.07f, 0.07f, 0.08f, 1};
const Rgba kTan{0.55f, 0.45f, 0.3f, 1};
const Rgba kOlive{0.28f, 0.31f, 0.18f, 1};
const Rgba kGrey{0.34f, 0.35f, 0.37f, 1};
const Rgba kWood{0.46f, 0.27f, 0.14f, 1};
const Rgba kSteel{0.2f, 0.21f, 0.23f, 1};
const Rgba kLens{0.25f, 0.45f, 0.65f, 1};

using Look = GunSpec::Look;

// By store index, as the store lists them: a light semi-automatic, a carbine with a red dot,
// a marksman's rifle on a bipod, a wooden bolt-action hunting rifle, a thumbhole bolt-action,
// a bullpup, a suppressed rifle, a skeleton-chassis bolt-action, an anti-materiel rifle
// with a heavy brake, a bullpup anti-materiel rifle and the longest bolt-action of all.
// clang-format off
const std::array<GunSpec, GunModel::kStoreGuns> kGuns = {{
    {0.62f, 0.030f, 0.34f, Stock::Skeleton,  0.30f, 0.050f, 0.14f, false, true,  kBlack, kWood, Look{}},
    {0.36f, 0.026f, 0.34f, Stock::Folding,   0.10f, 0.040f, 0.20f, false, true,  kBlack, kTan,
     Look{.optic = Optic::RedDot, .foreEnd = 0.26f, .curved = true, .rail = true}},
    {0.78f, 0.038f, 0.48f, Stock::Solid,     0.38f, 0.060f, 0.16f, true,  true,  kTan,   kTan,
     Look{.foreEnd = 0.34f, .rail = true, .cheek = true}},
    {0.72f, 0.028f, 0.40f, Stock::Sporter,   0.34f, 0.055f, 0.0f,  false, false, kSteel, kWood,
     Look{.action = Action::Bolt, .foreEnd = 0.46f}},
    {0.70f, 0.034f, 0.44f, Stock::Thumbhole, 0.40f, 0.062f, 0.10f, true,  true,  kOlive, kOlive,
     Look{.action = Action::Bolt, .foreEnd = 0.3f}},
    {0.62f, 0.036f, 0.62f, Stock::None,      0.36f, 0.060f, 0.15f, false, true,  kBlack, kGrey,
     Look{.action = Action::Bullpup, .foreEnd = 0.22f, .handle = true}},
    {0.64f, 0.040f, 0.50f, Stock::Skeleton,  0.42f, 0.066f, 0.17f, true,  false, kTan,   kBlack,
     Look{.muzzle = Muzzle::Suppressor, .foreEnd = 0.32f, .rail = true, .cheek = true}},
    {0.88f, 0.042f, 0.50f, Stock::Skeleton,  0.44f, 0.070f, 0.12f, true,  false, kGrey,  kGrey,
     Look{.action = Action::Bolt, .muzzle = Muzzle::HeavyBrake, .foreEnd = 0.4f, .rail = true,
          .cheek = true, .monopod = true}},
    {0.92f, 0.050f, 0.58f, Stock::Solid,     0.46f, 0.072f, 0.18f, true,  false, kOlive, kBlack,
     Look{.muzzle = Muzzle::HeavyBrake, .foreEnd = 0.3f, .body = 0.03f, .handle = true,
          .longBipod = true}},
    {0.86f, 0.050f, 0.74f, Stock::None,      0.48f, 0.076f, 0.18f, true,  false, kBlack, kGrey,
     Look{.action = Action::Bullpup, .muzzle = Muzzle::HeavyBrake, .foreEnd = 0.2f,
          .body = 0.03f, .longBipod = true}},
    {1.06f, 0.052f, 0.60f, Stock::Skeleton,  0.54f, 0.084f, 0.12f, true,  false, kTan,   kTan,
     Look{.action = Action::Bolt, .muzzle = Muzzle::HeavyBrake, .foreEnd = 0.44f, .rail = true,
          .cheek = true, .monopod = true, .longBipod = true}},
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

// What sits on the muzzle beyond the barrel: a heavy brake's ported block, a suppressor.
void addMuzzle(Builder& b, Muzzle muzzle, float end, float bore) {
    switch (muzzle) {
        case Muzzle::HeavyBrake:
            b.box({0, 0.02f, end + 0.06f}, {bore * 2.2f, bore * 1.9f, 0.12f}, kSteel);
            for (float port : {0.035f, 0.075f})  // the ports, dark through the block
                b.box({0, 0.02f, end + port}, {bore * 2.3f, bore * 1.2f, 0.018f}, kBlack);
            break;
        case Muzzle::Suppressor:
            b.tube({0, 0.02f, end + 0.14f}, 0.28f, bore * 2.3f, kBlack);
            break;
        default:
            break;
    }
}

void addStock(Builder& b, Stock stock, const Rgba& furniture, bool cheek) {
    switch (stock) {
        case Stock::Solid:
            b.box({0, -0.01f, -0.2f}, {0.045f, 0.11f, 0.3f}, furniture);
            break;
        case Stock::Thumbhole:
            b.box({0, 0.02f, -0.2f}, {0.045f, 0.05f, 0.3f}, furniture);
            b.box({0, -0.05f, -0.26f}, {0.045f, 0.06f, 0.18f}, furniture);
            break;
        case Stock::Skeleton:
            b.box({0, 0.02f, -0.2f}, {0.03f, 0.025f, 0.3f}, furniture);
            b.box({0, -0.04f, -0.22f}, {0.03f, 0.025f, 0.26f}, furniture);
            b.box({0, -0.01f, -0.34f}, {0.045f, 0.1f, 0.03f}, furniture);
            break;
        case Stock::Folding:
            b.box({0, 0.0f, -0.12f}, {0.02f, 0.02f, 0.16f}, furniture);
            b.box({0, -0.015f, -0.21f}, {0.035f, 0.09f, 0.025f}, kBlack);  // its butt plate
            break;
        case Stock::Sporter:
            // One piece of wood with a drop to the butt and a pistol grip's swell.
            b.box({0, 0.0f, -0.14f}, {0.045f, 0.07f, 0.2f}, furniture,
                  engine::Quat::axisAngle({1, 0, 0}, 8));
            b.box({0, -0.035f, -0.3f}, {0.045f, 0.12f, 0.16f}, furniture,
                  engine::Quat::axisAngle({1, 0, 0}, 8));
            b.box({0, -0.04f, -0.385f}, {0.047f, 0.125f, 0.015f}, kBlack);  // the recoil pad
            break;
        case Stock::None:
            break;
    }
    if (cheek) b.box({0, 0.05f, -0.22f}, {0.035f, 0.03f, 0.14f}, furniture);
}

// A bolt's handle out of the body's right side at its back, bent down, with its knob.
void addBolt(Builder& b, float receiver, float bodyTop) {
    float at = receiver * 0.35f - receiver * 0.38f;
    b.box({-0.04f, bodyTop - 0.025f, at}, {0.05f, 0.012f, 0.012f}, kSteel,
          engine::Quat::axisAngle({0, 0, 1}, 35));
    b.out.push_back(
        {Shape::Sphere,
         b.frame * Mat4::trs({-0.06f, bodyTop - 0.045f, at}, {}, {0.026f, 0.026f, 0.026f}),
         {kSteel, false, false, Surface::Metal, 0}});
}

// Two legs splayed under the fore-end; the heavy guns' are longer, with feet.
void addBipod(Builder& b, float at, bool longLegs) {
    float leg = longLegs ? 0.26f : 0.18f;
    for (float side : {-1.0f, 1.0f}) {
        b.box({side * 0.03f, -0.08f - (leg - 0.18f) / 2, at}, {0.012f, leg, 0.012f}, kSteel,
              engine::Quat::axisAngle({0, 0, 1}, side * 14));
        if (longLegs)
            b.box({side * (0.03f + leg * 0.24f), -0.08f - (leg - 0.18f) - 0.09f, at},
                  {0.03f, 0.01f, 0.04f}, kSteel);
    }
    if (longLegs) b.box({0, -0.015f, at}, {0.07f, 0.02f, 0.03f}, kSteel);  // the yoke
}

// Where a long gun's parts go along it.
struct Layout {
    bool bullpup;
    float bodyTop;  // the top of the body, where the rail and the mounts sit
    float bodyAt;   // the middle of the body: a bullpup's runs back from the grip to the butt
    float front;    // where the fore-end and the barrel start
    float fore;     // the fore-end's length
    float mid;      // the middle of the glass
};

Layout layoutOf(const GunSpec& g) {
    Layout at;
    at.bullpup = g.look.action == Action::Bullpup;
    at.bodyTop = 0.05f + g.look.body;
    at.bodyAt = at.bullpup ? -g.receiver * 0.3f : g.receiver * 0.35f;
    at.front = at.bullpup ? at.bodyAt + g.receiver * 0.5f : g.receiver * 0.85f;
    at.fore = g.look.foreEnd > 0 ? g.look.foreEnd : 0.2f;
    at.mid = at.bullpup ? at.bodyAt + g.receiver * 0.15f : g.receiver * 0.35f;
    return at;
}

// The body, the grip, the fore-end, the barrel and what is on its muzzle, the stock.
void addBody(Builder& b, const GunSpec& g, const Layout& at) {
    const Look& look = g.look;
    b.box({0, 0.02f + look.body / 2, at.bodyAt}, {0.05f, 0.07f + look.body, g.receiver}, g.finish);
    b.box({0, -0.04f, 0}, {0.035f, 0.1f, 0.05f}, g.furniture,
          engine::Quat::axisAngle({1, 0, 0}, -15));  // the grip
    float foreAt = look.foreEnd > 0 ? at.front + at.fore / 2 - 0.01f : at.front + 0.09f;
    b.box({0, 0.0f, foreAt}, {0.055f, 0.055f, at.fore}, g.furniture);
    b.tube({0, 0.02f, at.front + g.barrel / 2}, g.barrel, g.bore, kSteel);
    if (g.brake) b.tube({0, 0.02f, at.front + g.barrel + 0.03f}, 0.07f, g.bore * 1.9f, kSteel);
    addMuzzle(b, look.muzzle, at.front + g.barrel, g.bore);
    addStock(b, g.stock, g.furniture, look.cheek);
    if (at.bullpup)
        b.box({0, 0.0f, at.bodyAt - g.receiver / 2 - 0.015f}, {0.05f, 0.13f, 0.03f},
              kBlack);  // the butt's pad
}

// The magazine, dropped out and back during a reload (`tip`): behind the grip in a bullpup.
void addMagazine(Builder& b, const GunSpec& g, const Layout& at, float tip) {
    if (g.magazine <= 0) return;
    float z = at.bullpup ? -0.14f : g.receiver * 0.3f;
    float drop = 0.12f * tip;
    if (g.look.curved) {
        engine::Quat lean = engine::Quat::axisAngle({1, 0, 0}, 20);
        b.box({0, -0.02f - g.magazine * 0.3f - drop, z}, {0.035f, g.magazine * 0.6f, 0.07f},
              g.finish);
        b.box({0, -0.02f - g.magazine * 0.8f - drop, z + g.magazine * 0.12f},
              {0.035f, g.magazine * 0.5f, 0.07f}, g.finish, lean);
    } else {
        b.box({0, -0.02f - g.magazine / 2 - drop, z}, {0.035f, g.magazine, 0.07f}, g.finish);
    }
}

// On and beside the body: a bolt's handle, a rail along the top, a carrying handle.
void addTopParts(Builder& b, const GunSpec& g, const Layout& at) {
    const Look& look = g.look;
    if (look.action == Action::Bolt) addBolt(b, g.receiver, at.bodyTop);
    float back = at.bodyAt - g.receiver / 2;
    if (look.rail)
        b.box({0, at.bodyTop + 0.006f, (back + at.front + at.fore) / 2},
              {0.03f, 0.012f, at.front + at.fore - back}, kBlack);
    if (look.handle) {
        b.box({0, at.bodyTop + 0.05f, at.bodyAt}, {0.022f, 0.018f, g.receiver * 0.45f}, g.finish);
        for (float end : {-1.0f, 1.0f})
            b.box({0, at.bodyTop + 0.025f, at.bodyAt + end * g.receiver * 0.2f},
                  {0.02f, 0.04f, 0.025f}, g.finish);
    }
}

// Glass on two mounts, raised over a handle; or a red dot's small housing.
void addOptic(Builder& b, const GunSpec& g, const Layout& at) {
    if (g.scope <= 0) return;
    const float mid = at.mid, bodyTop = at.bodyTop;
    if (g.look.optic == Optic::RedDot) {
        b.box({0, bodyTop + 0.035f, mid + 0.02f}, {0.032f, 0.05f, g.scope}, kBlack);
        b.box({0, bodyTop + 0.04f, mid + 0.02f + g.scope / 2 + 0.002f}, {0.022f, 0.026f, 0.004f},
              kLens);
        return;
    }
    float mountTop = bodyTop + (g.look.handle ? 0.05f : 0.0f);
    float lift = mountTop + g.glass * 0.6f;
    float rise = mountTop - bodyTop;
    for (float end : {-0.25f, 0.25f})
        b.box({0, bodyTop + 0.01f + rise / 2, mid + g.scope * end}, {0.02f, 0.03f + rise, 0.02f},
              kSteel);
    b.tube({0, lift, mid}, g.scope, g.glass * 0.55f, kBlack);
    b.tube({0, lift, mid + g.scope / 2 - 0.03f}, 0.07f, g.glass, kBlack);
    b.tube({0, lift, mid - g.scope / 2 + 0.02f}, 0.05f, g.glass * 0.8f, kBlack);
    b.box({0, lift, mid + g.scope / 2 + 0.005f}, {g.glass * 0.7f, g.glass * 0.7f, 0.004f}, kLens);
}

// Where a model's shapes reach: the middle of their box, and from it how far they reach
// round the upright through it and up or down.
struct Bounds {
    engine::Vec3 centre;
    float around = 0, up = 0;
};

Bounds boundsOf(const std::vector<MeshInstance>& meshes) {
    std::vector<engine::Vec3> corners;
    for (const MeshInstance& mesh : meshes) {
        float half = mesh.shape == Shape::Capsule ? 1.0f : 0.5f;
        for (float x : {-0.5f, 0.5f})
            for (float y : {-half, half})
                for (float z : {-0.5f, 0.5f}) {
                    const Mat4& m = mesh.model;
                    corners.push_back(
                        {m.at(0, 0) * x + m.at(0, 1) * y + m.at(0, 2) * z + m.at(0, 3),
                         m.at(1, 0) * x + m.at(1, 1) * y + m.at(1, 2) * z + m.at(1, 3),
                         m.at(2, 0) * x + m.at(2, 1) * y + m.at(2, 2) * z + m.at(2, 3)});
                }
    }
    Bounds bounds;
    if (corners.empty()) return bounds;
    engine::Vec3 low = corners.front(), high = corners.front();
    for (const engine::Vec3& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
    }
    bounds.centre = (low + high) * 0.5f;
    for (const engine::Vec3& c : corners) {
        engine::Vec3 d = c - bounds.centre;
        bounds.around = std::max(bounds.around, std::sqrt(d.x * d.x + d.z * d.z));
        bounds.up = std::max(bounds.up, std::fabs(d.y));
    }
    return bounds;
}

}  // namespace

int GunModel::storeGunOfPicture(const std::string& sprite) {
    for (int i = 0; i < kStoreGuns; ++i)
        if (sprite == kPictures[i]) return i;
    return -1;
}

render::ShownModel GunModel::onShow(int gun, float yawDegrees, float aspect) {
    constexpr float kFill = 0.9f;       // of the stage's width the gun spans side on
    constexpr float kRim = 0.7f;        // the studio's back light along its edges
    constexpr float kLift = 0.12f;      // of each colour towards white
    constexpr float kFieldOfView = 24;  // degrees tall
    // Built once as it lies, to find the middle it turns about and how far it reaches.
    std::vector<MeshInstance> lying;
    build(gun, Mat4{}, {}, lying);
    Bounds bounds = boundsOf(lying);
    float t = std::tan(kFieldOfView * 3.14159265f / 360);
    aspect = std::max(aspect, 0.1f);
    render::ShownModel shown;
    shown.fieldOfView = kFieldOfView;
    // Side on it fills the width; turned end on, its near end still fits the height.
    shown.distance = std::max({bounds.around / (kFill * aspect * t), bounds.up / (kFill * t),
                               bounds.around + bounds.up / t});
    Mat4 place = Mat4::trs({}, engine::Quat::axisAngle({0, 1, 0}, yawDegrees), {1, 1, 1}) *
                 Mat4::trs(bounds.centre * -1.0f, {}, {1, 1, 1});
    build(gun, place, {}, shown.meshes);
    // Lit as on a stage: a little lighter than in the hand, its edges caught by the back light.
    for (MeshInstance& mesh : shown.meshes) {
        mesh.material.colour = mesh.material.colour.shaded(kLift);
        mesh.material.rim = kRim;
    }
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
    const Layout at = layoutOf(g);
    addBody(b, g, at);
    addMagazine(b, g, at, tip);
    addTopParts(b, g, at);
    addOptic(b, g, at);
    if (g.bipod)
        addBipod(b, at.front + (g.look.longBipod ? at.fore * 0.8f : 0.15f), g.look.longBipod);
    if (g.look.monopod) {
        b.box({0, -0.1f, -0.3f}, {0.014f, 0.12f, 0.014f}, kSteel);
        b.box({0, -0.16f, -0.3f}, {0.03f, 0.01f, 0.03f}, kSteel);
    }
    if (motion.hands) addHands(b, {-0.005f, -0.045f, at.front + 0.06f}, false);
}

}  // namespace content
