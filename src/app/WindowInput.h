#pragma once

namespace render {
class GlWindow;
}

namespace app {

// What the player asked for since the last frame, from mouse and keyboard.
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
    void poll(const render::GlWindow& window);
    // A recorded frame's input in place of the window's own (a replay).
    void play(const PlayerCommands& commands, const PointerEvents& pointer,
              const WindowEvents& events);

    const PlayerCommands& commands() const { return commands_; }
    const PointerEvents& pointer() const { return pointer_; }
    const WindowEvents& events() const { return events_; }
    // The frame's left click is taken by the window itself (the kill cam's skip): the game
    // sees neither it nor the button held after it, until it is let go.
    void swallowClick();

private:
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
