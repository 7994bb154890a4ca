#include "content/SoldierRig.h"

#include <algorithm>
#include <cmath>

namespace content {

using render::Mat4;

namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kMaxLegDrop = 0.54f;  // the hips this far down, the rest is a bow
constexpr float kMaxBow = 64.0f;      // degrees, ducked behind cover
constexpr float kDuckBack = 0.3f;     // metres the hips sit back, ducked
constexpr float kFlinchLean = 6.0f;   // degrees a hit throws the shoulders back
constexpr float kStumbleDip = 0.05f;  // metres a leg hit drops the hips
constexpr float kKneelDip = 0.05f;    // ... and a knee that gives under him
constexpr float kWalkStride = 0.24f;  // metres each foot swings ahead and behind
constexpr float kRunStride = 0.3f;
constexpr float kShoulderWide = 0.2f;  // either side of the spine
constexpr float kShoulderUp = 0.72f;   // above the hips

Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

// A frame at `origin` with +z along `forward` and +y as near `up` as it can be.
Mat4 frameAt(const Vec3& origin, const Vec3& forward, const Vec3& up) {
    Vec3 z = forward.normalized();
    Vec3 x = up.cross(z).normalized();
    Vec3 y = z.cross(x);
    Mat4 m;
    const Vec3 cols[4] = {x, y, z, origin};
    for (int col = 0; col < 4; ++col) {
        m.at(0, col) = cols[col].x;
        m.at(1, col) = cols[col].y;
        m.at(2, col) = cols[col].z;
    }
    return m;
}

Vec3 directionIn(const Mat4& m, const Vec3& v) {
    return {m.at(0, 0) * v.x + m.at(0, 1) * v.y + m.at(0, 2) * v.z,
            m.at(1, 0) * v.x + m.at(1, 1) * v.y + m.at(1, 2) * v.z,
            m.at(2, 0) * v.x + m.at(2, 1) * v.y + m.at(2, 2) * v.z};
}

// The middle joint of a limb of two bones from `root` towards `target`, bent towards
// `bendTo`; `target` comes back moved to the end of the limb where it is out of reach.
Vec3 bendJoint(const Vec3& root, Vec3& target, float upper, float lower, const Vec3& bendTo) {
    Vec3 along = target - root;
    float reach =
        std::clamp(along.length(), std::fabs(upper - lower) + 0.01f, upper + lower - 0.001f);
    Vec3 way = along.length() > 1e-5f ? along.normalized() : Vec3{0, -1, 0};
    target = root + way * reach;
    float a = (upper * upper - lower * lower + reach * reach) / (2 * reach);
    float h = std::sqrt(std::max(0.0f, upper * upper - a * a));
    Vec3 side = bendTo - way * bendTo.dot(way);
    if (side.length() < 1e-5f) side = Vec3{0, 0, 1} - way * way.z;
    return root + way * a + side.normalized() * h;
}

// Where the rifle is, in the chest's frame.
struct Hold {
    Vec3 origin, forward, up;
};

Hold carried(SoldierCarry carry) {
    switch (carry) {
        case SoldierCarry::LowReady:
            return {{0.06f, 0.56f, 0.22f}, {-0.25f, -0.4f, 0.88f}, {0, 1, 0}};
        case SoldierCarry::Chest:
            return {{0.08f, 0.45f, 0.2f}, {-0.6f, 0.7f, 0.15f}, {0, 0, 1}};
        case SoldierCarry::Slung:
            return {{0.02f, 0.5f, -0.2f}, {0.45f, 0.89f, 0}, {0, 0, -1}};
    }
    return {};
}

// The butt in the right shoulder, the scope at the cheek; a shot kicks it back and up.
Hold aimed(float kick) {
    return {{0.07f, 0.86f, 0.24f - 0.05f * kick}, {0, 0.08f * kick, 1}, {0, 1, 0}};
}

Hold blend(const Hold& a, const Hold& b, float t) {
    return {lerp(a.origin, b.origin, t), lerp(a.forward, b.forward, t), lerp(a.up, b.up, t)};
}

// Quat::euler, with no sine taken for a turn that is nil: most of a pose's turns are, and
// the product with a nil turn is the other turn itself.
Quat turn(float pitch, float yaw, float roll) {
    Quat q;
    if (yaw != 0) q = Quat::axisAngle({0, 1, 0}, yaw);
    if (pitch != 0) q = q * Quat::axisAngle({1, 0, 0}, pitch);
    if (roll != 0) q = q * Quat::axisAngle({0, 0, 1}, roll);
    return q;
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

SoldierSkeleton SoldierRig::pose(const SoldierPose& p) {
    SoldierSkeleton s;
    const float t = static_cast<float>(p.time) + p.seed * 7.0f;
    const float fall = p.dead ? 1.0f : std::clamp(p.fall, 0.0f, 1.0f);
    const bool standing = fall <= 0;
    const bool moving = p.walk != 0 && standing;
    const float phase = moving ? p.walk : 0;
    const float flinch = standing ? std::clamp(p.flinch, 0.0f, 1.0f) : 0;
    const float stagger = p.flinchKind == SoldierFlinch::Stagger ? flinch : 0;
    const float stumble = p.flinchKind == SoldierFlinch::Stumble ? flinch : 0;
    const float kneel = p.flinchKind == SoldierFlinch::Kneel ? flinch : 0;
    const float aim = std::clamp(p.aim, 0.0f, 1.0f);

    // Down by the knees first, then by a bow with the hips sat back (ducked behind cover).
    const float drop = std::max(0.0f, p.crouch);
    const float legDrop = std::min(drop, kMaxLegDrop);
    const float rest = drop - legDrop;
    const float bowed =
        rest > 0 ? std::min(kMaxBow, std::acos(std::clamp((kHeadUp - rest) / kHeadUp, 0.0f, 1.0f)) *
                                         engine::kRadToDeg)
                 : 0;
    const float crouched = std::min(drop / kMaxLegDrop, 1.0f);
    const float bob = moving ? (p.run ? 0.05f : 0.02f) * std::fabs(std::sin(phase)) : 0;
    const Vec3 hips{0.04f * stumble,
                    kGround + kHipsUp - legDrop - bob - kStumbleDip * stumble - kKneelDip * kneel,
                    -kDuckBack * std::min(rest / 0.5f, 1.0f)};

    // The upper body: a slow sway standing, a lean into a run, the twist of a stride, a
    // jolt on a hit (small: the head stays inside its zone).
    float pitch = (p.run && moving ? 5.0f
                   : moving        ? 2.0f
                                   : 0) +
                  (p.peek ? 4.0f : 0) + bowed - kFlinchLean * stagger + 3.0f * kneel;
    float yaw = (standing ? 2.0f * (1 - 0.7f * aim) * std::sin(t * 0.9f) : 0) +
                (moving ? (p.run ? 9.0f : 6.0f) * std::sin(phase) : 0);
    float roll = 3.0f * stumble;
    const Quat upper = turn(pitch, yaw, roll);
    s.chest = Mat4::trs(hips, upper, {1, 1, 1});
    s.pelvis = Mat4::trs(hips, turn(0, yaw * 0.4f, roll * 0.5f), {1, 1, 1});

    // The head on the neck: tucked when ducked, down to the scope when aiming.
    const float tuck = std::min(40.0f, rest * 60.0f) + 6.0f * aim;
    s.head = s.chest * Mat4::trs({0, 0.84f, 0}, turn(tuck, -yaw * 0.5f, 0), {1, 1, 1}) *
             Mat4::trs({0, kHeadUp - 0.84f, 0.01f}, {}, {1, 1, 1});

    // The rifle.
    Hold hold = blend(carried(p.carry), aimed(p.flash * aim), aim);
    s.rifle = s.chest * frameAt(hold.origin, hold.forward, hold.up);
    // He keeps his grip through the first of a fall.
    s.handsOnRifle = fall < 0.5f && (p.carry != SoldierCarry::Slung || aim > 0.5f);

    // Arms: on the grips, the elbows out and down; hanging and swinging when the rifle is
    // slung; slack beside him once he has let go in a fall.
    const Vec3 out = directionIn(s.chest, {1, 0, 0});
    const Vec3 down = directionIn(s.chest, {0, -1, 0});
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        s.shoulder[i] = s.chest.transformPoint({side * kShoulderWide, kShoulderUp, 0});
        Vec3 target;
        if (s.handsOnRifle) {
            target = s.rifle.transformPoint(i == 0 ? kForeGrip : kRearGrip);
        } else if (standing) {
            float swing = moving ? (p.run ? 40.0f : 22.0f) * side * std::sin(phase) : 0;
            Quat arm = upper * turn(-swing, 0, side * 6.0f);
            target = s.shoulder[i] + arm.rotate({0, -0.56f, 0.06f});
        } else {
            target = s.shoulder[i] + upper.rotate({side * 0.3f, -0.45f, 0.1f});
        }
        s.hand[i] = target;
        s.elbow[i] = bendJoint(s.shoulder[i], s.hand[i], kUpperArm, kForearm,
                               out * side + down * 0.8f + directionIn(s.chest, {0, 0, -0.3f}));
    }

    // Legs: each foot planted or swinging through, the knees bent forward as far as the
    // hips are down; a stumble or a buckled knee takes the right leg.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        s.hip[i] = s.pelvis.transformPoint({side * 0.12f, 0, 0});
        float ahead = moving ? side * (p.run ? kRunStride : kWalkStride) * std::sin(phase) : 0;
        float lift = moving ? (p.run ? 0.16f : 0.08f) * std::max(0.0f, side * std::cos(phase)) : 0;
        Vec3 ankle{side * (0.13f + 0.07f * crouched), kGround + 0.07f + lift,
                   ahead + (i == 1 ? -0.14f * crouched - 0.25f * kneel + 0.1f * stumble : 0.05f)};
        s.ankle[i] = ankle;
        s.knee[i] = bendJoint(s.hip[i], s.ankle[i], kThigh, kShin, {side * 0.15f, 0, 1});
        s.toe[i] = s.ankle[i] + Vec3{0, -0.03f, 0.16f};
    }

    if (standing) return s;

    // A fall: the body goes over about the feet, forward onto his face or back onto his
    // pack, the rifle dropped beside him.
    const float angle = (p.fallForward ? 90.0f : -90.0f) * smooth(fall);
    const Vec3 pivot{0, kGround, p.fallForward ? 0.2f : -0.22f};
    const Mat4 over = Mat4::trs(pivot, Quat::axisAngle({1, 0, 0}, angle), {1, 1, 1}) *
                      Mat4::trs(pivot * -1.0f, {}, {1, 1, 1});
    auto moved = [&](Vec3& v) { v = over.transformPoint(v); };
    s.chest = over * s.chest;
    s.head = over * s.head;
    s.pelvis = over * s.pelvis;
    for (int i = 0; i < 2; ++i)
        for (Vec3* v : {&s.shoulder[i], &s.elbow[i], &s.hand[i], &s.hip[i], &s.knee[i], &s.ankle[i],
                        &s.toe[i]})
            moved(*v);
    s.rifle = fall < 0.5f ? over * s.rifle
                          : frameAt({0.55f, kGround + 0.04f, p.fallForward ? 0.6f : -0.6f},
                                    {0.4f, 0, 1}, {1, 0, 0});
    return s;
}

}  // namespace content
