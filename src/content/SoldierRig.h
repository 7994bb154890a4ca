#pragma once

#include <array>

#include "content/SoldierModel.h"
#include "engine/Math.h"
#include "render/Mat4.h"

namespace content {

// Where a soldier's joints and rifle are for a pose, in the frame of its enemy object (the
// body zone's centre at the origin, the ground 1 m below, +z where he faces). Plain numbers
// from a plain pose: the model draws the parts between the joints.
struct SoldierSkeleton {
    render::Mat4 chest;   // at the hips, turned as the upper body is: the torso and the vest on it
    render::Mat4 head;    // at the head's middle, turned as the head is
    render::Mat4 rifle;   // at the top of the pistol grip, +z along the barrel, +y the rifle's top
    render::Mat4 pelvis;  // at the hips, level but for a fall
    std::array<engine::Vec3, 2> shoulder, elbow, hand;  // [0] left, [1] right
    std::array<engine::Vec3, 2> hip, knee, ankle;
    std::array<engine::Vec3, 2> toe;  // a boot's front, for the boot's line
    bool handsOnRifle = true;         // false while the rifle is slung
};

class SoldierRig {
public:
    // On the rifle, in its own frame: the right hand's grip and the left hand's.
    static constexpr engine::Vec3 kRearGrip{0, -0.06f, 0};
    static constexpr engine::Vec3 kForeGrip{0, -0.03f, 0.25f};
    static constexpr float kStockBack = 0.24f;  // the butt, behind the rear grip
    static constexpr float kBarrelAhead = 0.62f;
    static constexpr float kUpperArm = 0.31f, kForearm = 0.29f;
    static constexpr float kThigh = 0.34f, kShin = 0.34f;
    static constexpr float kGround = -1.0f;  // below the body zone's middle
    static constexpr float kHipsUp = 0.72f;  // the hips above the ground, standing
    static constexpr float kHeadUp = 1.03f;  // the head's middle above the hips, upright

    static SoldierSkeleton pose(const SoldierPose& pose);
};

}  // namespace content
