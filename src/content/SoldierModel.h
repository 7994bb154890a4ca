#pragma once

#include <vector>

#include "render/Environment.h"
#include "render/FrameData.h"
#include "render/Mat4.h"

namespace content {

// How the rifle is carried while it is not raised to the shoulder.
enum class SoldierCarry {
    LowReady,  // both hands on it, the muzzle down ahead: on the move, on watch
    Chest,     // both hands on it, across the chest: standing about
    Slung,     // on the back, the hands free: talking, smoking, leaning
};

// What a hit he lives through does to him.
enum class SoldierFlinch {
    Stagger,  // the shoulders thrown back
    Stumble,  // a leg gives, the body dips and lurches
    Kneel,    // down on one knee for a moment
};

// How a soldier stands this frame, worked out from what the game says of it.
struct SoldierPose {
    double time = 0;   // seconds, for the idle sway
    float aim = 0;     // 0 rifle carried, 1 raised to the shoulder
    float walk = 0;    // stride phase in radians; 0 standing
    float flinch = 0;  // 1 just hit, fading to 0
    float flash = 0;   // 1 just fired, fading to 0
    float crouch = 0;  // metres the body is down from standing (the hit zones go as far)
    float seed = 0;    // keeps a squad from swaying as one
    bool dead = false;
    bool run = false;   // the stride is a run: longer, the body leaning into it
    bool peek = false;  // leaning out over cover to fire
    SoldierCarry carry = SoldierCarry::LowReady;
    SoldierFlinch flinchKind = SoldierFlinch::Stagger;
    // The fall: 0 on his feet, 1 lying where he fell (the dead lie, whatever this says);
    // forward when the blow travelled the way he faces, back otherwise.
    float fall = 0;
    bool fallForward = false;
    bool torch = false;  // carries a torch on his rifle, lit in a dark place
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
    static void build(const render::Mat4& frame, const SoldierPose& pose,
                      const render::EnvironmentLook& look, std::vector<render::MeshInstance>& out,
                      Detail detail = Detail::Full);
};

}  // namespace content
