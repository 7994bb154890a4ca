#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/SoldierModel.h"
#include "content/SoldierRig.h"

namespace {

using content::SoldierCarry;
using content::SoldierFlinch;
using content::SoldierPose;
using content::SoldierRig;
using content::SoldierSkeleton;
using engine::Vec3;
using render::Mat4;
using render::MeshInstance;

// The enemy's zones as the scene makes them, standing: the body a box round the origin,
// the head a ball above it. Down by `drop` the body's box keeps its foot and the head goes
// down the whole way, as the soldier's legs put them.
constexpr float kBodyZoneHalf[3] = {0.3f, 0.6f, 0.2f};
constexpr float kHeadZoneRise = 0.75f, kHeadZoneRadius = 0.18f;
constexpr float kHandOnGrip = 0.03f;  // metres a hand may be off its grip

struct HeldPoseCase {
    const char* name;
    SoldierPose pose;
    bool holdsRifle;
};

SoldierPose posedWith(float aim, SoldierCarry carry, float walk = 0, bool run = false) {
    SoldierPose pose;
    pose.time = 1.7;
    pose.aim = aim, pose.carry = carry, pose.walk = walk, pose.run = run;
    return pose;
}
SoldierPose posedDown(float drop, float aim, bool peek = false) {
    SoldierPose pose = posedWith(aim, SoldierCarry::LowReady);
    pose.crouch = drop, pose.peek = peek;
    return pose;
}
SoldierPose posedHit(SoldierFlinch kind, float flinch, float aim) {
    SoldierPose pose = posedWith(aim, SoldierCarry::LowReady);
    pose.flinchKind = kind, pose.flinch = flinch;
    return pose;
}

const HeldPoseCase kLivingPoses[] = {
    {"Aiming", posedWith(1, SoldierCarry::LowReady), true},
    {"AimingAsHeFires",
     [] {
         auto p = posedWith(1, SoldierCarry::LowReady);
         p.flash = 1;
         return p;
     }(),
     true},
    {"RaisingTheRifle", posedWith(0.5f, SoldierCarry::LowReady), true},
    {"LowReady", posedWith(0, SoldierCarry::LowReady), true},
    {"IdleAcrossTheChest", posedWith(0, SoldierCarry::Chest), true},
    {"IdleSlung", posedWith(0, SoldierCarry::Slung), false},
    {"WalkingMidStride", posedWith(0, SoldierCarry::LowReady, 1.57f), true},
    {"WalkingOtherStride", posedWith(0, SoldierCarry::LowReady, 4.71f), true},
    {"WalkingSlung", posedWith(0, SoldierCarry::Slung, 1.2f), false},
    {"Running", posedWith(0, SoldierCarry::Chest, 1.57f, true), true},
    {"RunningOtherStride", posedWith(0, SoldierCarry::Chest, 4.0f, true), true},
    {"CrouchedAiming", posedDown(0.5f, 1), true},
    {"CrouchedLowReady", posedDown(0.5f, 0), true},
    {"Peeking", posedDown(0.1f, 1, true), true},
    {"StaggerOnTheBody", posedHit(SoldierFlinch::Stagger, 1, 1), true},
    {"StumbleOnALeg", posedHit(SoldierFlinch::Stumble, 1, 0), true},
    {"KneelOnALeg", posedHit(SoldierFlinch::Kneel, 1, 1), true},
    {"KneelHalfOver", posedHit(SoldierFlinch::Kneel, 0.5f, 0), true},
};

class AliveSoldier : public ::testing::TestWithParam<HeldPoseCase> {};

float apart(const Vec3& a, const Vec3& b) {
    return (a - b).length();
}

// Where the pose holds the rifle both hands are on its grips; the limbs keep their lengths
// (a hand that cannot reach its grip would come loose from the arm, or the arm stretch).
TEST_P(AliveSoldier, HandsOnTheGripsAndLimbsWhole) {
    const SoldierSkeleton s = SoldierRig::pose(GetParam().pose);
    EXPECT_EQ(s.handsOnRifle, GetParam().holdsRifle);
    if (GetParam().holdsRifle) {
        EXPECT_LT(apart(s.hand[0], s.rifle.transformPoint(SoldierRig::kForeGrip)), kHandOnGrip)
            << "the left hand is off the fore grip";
        EXPECT_LT(apart(s.hand[1], s.rifle.transformPoint(SoldierRig::kRearGrip)), kHandOnGrip)
            << "the right hand is off the pistol grip";
    } else {
        EXPECT_GT(apart(s.hand[0], s.rifle.transformPoint(SoldierRig::kForeGrip)), 0.2f);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(apart(s.shoulder[i], s.elbow[i]), SoldierRig::kUpperArm, 0.002f);
        EXPECT_NEAR(apart(s.elbow[i], s.hand[i]), SoldierRig::kForearm, 0.002f);
        EXPECT_NEAR(apart(s.hip[i], s.knee[i]), SoldierRig::kThigh, 0.002f);
        EXPECT_NEAR(apart(s.knee[i], s.ankle[i]), SoldierRig::kShin, 0.002f);
        // The knees bend forward, never back.
        Vec3 mid = (s.hip[i] + s.ankle[i]) * 0.5f;
        EXPECT_GE(s.knee[i].z, mid.z - 0.01f) << "a knee bends backwards";
    }
    // Some foot is on the ground, none below it.
    float lowest = std::min(s.ankle[0].y, s.ankle[1].y);
    EXPECT_NEAR(lowest, SoldierRig::kGround + 0.07f, 0.01f);
}

// Where a point lies in a box's own frame, within its half-sizes plus `slack`.
bool insidePart(const Mat4& box, const Vec3& point, float slack) {
    const Vec3 d{point.x - box.at(0, 3), point.y - box.at(1, 3), point.z - box.at(2, 3)};
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 a{box.at(0, axis), box.at(1, axis), box.at(2, axis)};
        float length = a.length();
        if (std::fabs(d.dot(a) / length) > length / 2 + slack) return false;
    }
    return true;
}

std::vector<MeshInstance> drawnParts(const SoldierPose& pose) {
    std::vector<MeshInstance> meshes;
    content::SoldierModel::build(Mat4{}, pose, render::EnvironmentLook{}, meshes);
    std::erase_if(meshes, [](const MeshInstance& m) {
        return m.shadow == render::ShadowRole::StandIn || m.material.glow;
    });
    return meshes;
}

// The zones lie where the soldier is drawn: the middle of the head zone inside the drawn
// head, the middle of the body zone inside a drawn part, and no corner of the body zone
// out in the air beyond the figure.
TEST_P(AliveSoldier, HitZonesInsideTheDrawnParts) {
    const SoldierPose& pose = GetParam().pose;
    const float drop = pose.crouch;
    const SoldierSkeleton s = SoldierRig::pose(pose);
    const Vec3 headZone{0, kHeadZoneRise - drop, 0};
    const Vec3 drawnHead{s.head.at(0, 3), s.head.at(1, 3), s.head.at(2, 3)};
    EXPECT_LT(apart(headZone, drawnHead), 0.12f) << "the head is drawn off its zone";

    const std::vector<MeshInstance> meshes = drawnParts(pose);
    const Vec3 bodyZone{0, -drop / 2, 0};
    bool covered = false;
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const MeshInstance& mesh : meshes) {
        covered = covered || insidePart(mesh.model, bodyZone, 0);
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    Vec3 v = mesh.model.transformPoint({x, y, z});
                    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
                    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
                }
    }
    EXPECT_TRUE(covered) << "no part is drawn at the middle of the body zone";
    const float slack = 0.05f;
    EXPECT_LE(low.x, -kBodyZoneHalf[0] + slack);
    EXPECT_GE(high.x, kBodyZoneHalf[0] - slack);
    EXPECT_LE(low.z, -kBodyZoneHalf[2] + slack);
    EXPECT_GE(high.z, kBodyZoneHalf[2] - slack);
    EXPECT_GE(high.y, kHeadZoneRise - drop + kHeadZoneRadius - 2 * slack);
}

INSTANTIATE_TEST_SUITE_P(Poses, AliveSoldier, ::testing::ValuesIn(kLivingPoses),
                         [](const auto& info) { return std::string(info.param.name); });

// Ducked behind cover nothing of him is drawn above his head zone, where a shot at what the
// player sees would pass through the air.
TEST(SoldierDucked, DrawnNoHigherThanHisZones) {
    SoldierPose pose = posedDown(1.2f, 0);
    pose.carry = SoldierCarry::Chest;
    float top = -1e9f;
    for (const MeshInstance& mesh : drawnParts(pose))
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f})
                    top = std::max(top, mesh.model.transformPoint({x, y, z}).y);
    EXPECT_LE(top, kHeadZoneRise - 1.2f + kHeadZoneRadius + 0.1f);
}

struct FallPoseCase {
    const char* name;
    bool forward;
    float fall;
    bool dead;
};

class FallingSoldier : public ::testing::TestWithParam<FallPoseCase> {};

// He falls the way the blow travelled and lies on the ground where he fell: nothing of him
// below it, nothing much above it, the rifle out of his hands.
TEST_P(FallingSoldier, LiesOnTheGroundTheWayTheBlowWent) {
    SoldierPose pose = posedWith(1, SoldierCarry::LowReady);
    pose.fallForward = GetParam().forward;
    pose.fall = GetParam().fall;
    pose.dead = GetParam().dead;
    const SoldierSkeleton s = SoldierRig::pose(pose);
    EXPECT_FALSE(s.handsOnRifle);
    const float headZ = s.head.at(2, 3);
    const float lying = GetParam().dead ? 1.0f : GetParam().fall;
    if (GetParam().forward) {
        EXPECT_GT(headZ, 0.5f * lying);
    } else {
        EXPECT_LT(headZ, -0.5f * lying);
    }
    float low = 1e9f, high = -1e9f;
    for (const MeshInstance& mesh : drawnParts(pose))
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    float h = mesh.model.transformPoint({x, y, z}).y;
                    low = std::min(low, h), high = std::max(high, h);
                }
    EXPECT_GE(low, SoldierRig::kGround - 0.05f) << "part of him is drawn under the ground";
    if (lying >= 1) {
        EXPECT_LE(high, SoldierRig::kGround + 0.7f) << "he is not lying down";
    }
}

INSTANTIATE_TEST_SUITE_P(Falls, FallingSoldier,
                         ::testing::Values(FallPoseCase{"ForwardHalfway", true, 0.5f, false},
                                           FallPoseCase{"ForwardDown", true, 1, false},
                                           FallPoseCase{"BackHalfway", false, 0.5f, false},
                                           FallPoseCase{"BackDown", false, 1, false},
                                           FallPoseCase{"DeadLiesBack", false, 0, true},
                                           FallPoseCase{"DeadLiesForward", true, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Struck, he goes over still gripping the rifle, and lets go only on the way down: the kill
// cam shows the bullet meet a man with his rifle in his hands.
TEST(SoldierStruck, KeepsHisGripThroughTheFirstOfTheFall) {
    for (float fall : {0.0f, 0.2f, 0.45f}) {
        SoldierPose pose = posedWith(1, SoldierCarry::LowReady);
        pose.fall = fall;
        const SoldierSkeleton s = SoldierRig::pose(pose);
        EXPECT_TRUE(s.handsOnRifle) << "at " << fall;
        EXPECT_LT(apart(s.hand[0], s.rifle.transformPoint(SoldierRig::kForeGrip)), kHandOnGrip);
        EXPECT_LT(apart(s.hand[1], s.rifle.transformPoint(SoldierRig::kRearGrip)), kHandOnGrip);
    }
}

}  // namespace
