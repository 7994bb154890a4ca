#pragma once

namespace kit {

// What the player asks for this frame. The window front end and the scripted runner fill
// it; the kit reads it. Presses (reload, weapon switch) and look deltas are used up by the
// part that acts on them.
struct InputState {
    float lookYaw = 0;    // degrees to turn right this frame
    float lookPitch = 0;  // degrees to turn down this frame
    bool fire = false;    // fire button held
    bool zoom = false;    // scope held
    int zoomSteps = 0;    // scope steps asked for: narrower (+) or wider (-)
    bool holdBreath = false;
    bool reload = false;   // reload pressed
    bool grenade = false;  // grenade button held
    int switchTo = -1;     // rack position asked for, -1 for none
    bool nextWeapon = false;
    bool sprint = false;
    float move = 0;    // forward (+) or back (-), -1 .. 1
    float strafe = 0;  // right (+) or left (-), -1 .. 1
};

}  // namespace kit
