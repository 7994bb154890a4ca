#pragma once

#include <cstdint>

namespace session {

// One frame of the player's input, as the window takes it and a recording keeps it: the
// window front end fills it from SDL, a replay from the recording.

// What the player asked for since the last frame, from mouse, keyboard and controllers,
// through the player's bindings.
struct PlayerCommands {
    float lookX = 0;  // mouse travel in pixels while the view holds the mouse
    float lookY = 0;
    bool fireHeld = false;
    bool firePressed = false;
    bool scopeHeld = false;
    bool reload = false;
    bool grenadeHeld = false;  // the throw comes when G is let go
    int selectWeapon = -1;     // 0 to 8 from the number keys
    int wheel = 0;             // notches, up positive
    int wheelGunSteps = 0;     // the same from the wheel, which zooms instead in the scope
    int zoomKeys = 0;          // presses of + (narrower) less those of - (wider)
    bool breathHeld = false;   // Shift
    bool pause = false;        // Esc, or the input bound to the pause
    // A controller's own.
    float turnX = 0;  // its aim this frame, in degrees of the unscoped view
    float turnY = 0;
    int weaponSteps = 0;  // to the next gun (+) or the one before (-), whatever the scope
    int focusX = 0;       // d-pad presses: where the menus' focus moves
    int focusY = 0;
    bool aimTouched = false;    // a stick, trigger or bumper: it wants the aim
    bool pressFocused = false;  // A: the button in focus
    bool padBack = false;       // B: back out of the settings sheet
    bool padButton = false;     // any of its buttons went down
    // The last input was a finger on a touch screen: the touch controls are shown, and a
    // finger on the view aims (the commands above then carry what the fingers asked for).
    bool touchInUse = false;
};

// The pointer as the UI sees it, in window pixels.
struct PointerEvents {
    float x = -1, y = -1;
    bool held = false;
    bool pressed = false;   // the left button went down this frame
    bool released = false;  // and came up
    float pressX = -1, pressY = -1;
    float releaseX = -1, releaseY = -1;
};

struct WindowEvents {
    bool quit = false;
    bool focusLost = false;
    bool minimised = false;
    bool restored = false;
    bool toggleFullscreen = false;  // F11
    bool escape = false;
    int32_t pressedInput = 0;  // the first key, button or wheel turn of the frame, if any
};

}  // namespace session
