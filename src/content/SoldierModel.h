#pragma once

#include <vector>

#include "render/Environment.h"
#include "render/Mat4.h"
#include "render/FrameData.h"

namespace render {

// How a soldier stands this frame, worked out from what the game says of it.
struct SoldierPose {
    double time = 0;     // seconds, for the idle sway
    float aim = 0;       // 0 rifle held low, 1 raised to the shoulder
    float walk = 0;      // stride phase in radians; 0 standing
    float flinch = 0;    // 1 just hit, fading to 0
    float flash = 0;     // 1 just fired, fading to 0
    float crouch = 0;    // metres the body is down from standing (the hit zones go as far)
    float seed = 0;      // keeps a squad from swaying as one
    bool dead = false;
};

// A soldier built from parts (helmet, head, torso and vest, arms, legs, boots, rifle) in
// the place's uniform, in the frame of its enemy object: the body zone is a box 0.6 x 1.2 x
// 0.4 round the origin and the head zone a ball above it, so the torso and the upper legs
// fill the body zone, the head fills the head zone, and the shins reach the ground below.
// +z is where the soldier faces.
class SoldierModel {
public:
    // Full: every part. Figure: for a soldier a few lines tall on the view, legs, body, vest,
    // head and helmet as six boxes (and the muzzle's flash): no part it leaves out would
    // cover a whole pixel.
    enum class Detail { Full, Figure };
    // A soldier shorter than this many lines of the view drawn is drawn as its figure.
    static constexpr float kFigureBelowLines = 12;
    static constexpr float kHeight = 1.95f;  // metres, soles to helmet, standing

    static Detail detailFor(float linesTall) {
        return linesTall < kFigureBelowLines ? Detail::Figure : Detail::Full;
    }
    static void build(const Mat4& frame, const SoldierPose& pose, const EnvironmentLook& look,
                      std::vector<MeshInstance>& out, Detail detail = Detail::Full);
};

}  // namespace render
