#pragma once

#include <cstdint>
#include <set>

#include "app/WindowBindings.h"
#include "app/WindowPad.h"

namespace render {
class GlWindow;
}

namespace app {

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

// Reads SDL's events once a frame.
class WindowInput {
public:
    // `frameSeconds`: how long the last frame was, for what a held stick turns.
    void poll(const render::GlWindow& window, double frameSeconds);
    void setBindings(const WindowBindings& bindings) { bindings_ = bindings; }
    const WindowBindings& bindings() const { return bindings_; }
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
    void inputDown(int32_t input, bool aiming);
    void keyDown(int32_t sdlKey, bool aiming);
    void wheelTurned(int notches, bool aiming);
    // Down now, and not the left button after a click the window took for itself.
    bool held(Action action) const {
        int32_t input = bindings_.inputOf(action);
        return held_.count(input) > 0 && !(input == state::InputCode::MouseLeft && leftSwallowed_);
    }

    void addPad(double frameSeconds);

    WindowPad pad_;
    PlayerCommands commands_;
    PointerEvents pointer_;
    WindowEvents events_;
    WindowBindings bindings_;
    std::set<int32_t> held_;  // keys and mouse buttons down now
    bool leftHeld_ = false;
    bool leftSwallowed_ = false;
};

}  // namespace app
