#pragma once

#include "app/WindowPad.h"

namespace render {
class GlWindow;
}

namespace app {

// What the player asked for since the last frame, from mouse, keyboard and controllers.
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
    int zoomKeys = 0;          // presses of + (narrower) less those of - (wider)
    bool breathHeld = false;   // Shift
    bool pause = false;        // Esc
    // A controller's own.
    float turnX = 0;  // its aim this frame, in degrees of the unscoped view
    float turnY = 0;
    int weaponSteps = 0;  // to the next gun (+) or the one before (-), whatever the scope
    int focusX = 0;       // d-pad presses: where the menus' focus moves
    int focusY = 0;
    bool aimTouched = false;    // a stick, trigger or bumper: it wants the aim
    bool pressFocused = false;  // A: the button in focus
    bool padButton = false;     // any of its buttons went down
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
};

// Reads SDL's events once a frame.
class WindowInput {
public:
    // `frameSeconds`: how long the last frame was, for what a held stick turns.
    void poll(const render::GlWindow& window, double frameSeconds);
    // A recorded frame's input in place of the window's own (a replay).
    void play(const PlayerCommands& commands, const PointerEvents& pointer,
              const WindowEvents& events);

    const PlayerCommands& commands() const { return commands_; }
    const PointerEvents& pointer() const { return pointer_; }
    const WindowEvents& events() const { return events_; }
    void setPadAimStick(WindowPad::AimStick stick) { pad_.setAimStick(stick); }
    // The frame's left click is taken by the window itself (the kill cam's skip): the game
    // sees neither it nor the button held after it, until it is let go.
    void swallowClick();

private:
    void addPad(double frameSeconds);

    WindowPad pad_;
    PlayerCommands commands_;
    PointerEvents pointer_;
    WindowEvents events_;
    bool leftHeld_ = false;
    bool leftSwallowed_ = false;
    bool rightHeld_ = false;
    bool grenadeHeld_ = false;
    bool breathHeld_ = false;
};

}  // namespace app
