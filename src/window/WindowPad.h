#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

union SDL_Event;
struct _SDL_GameController;

namespace window {

// What the player asked for with a game controller since the last frame.
struct PadCommands {
    // The aiming stick past its dead zone, -1 to 1 each way (y down), eased so that a
    // small tilt aims finely.
    float aimX = 0, aimY = 0;
    bool fireHeld = false;   // right trigger
    bool scopeHeld = false;  // left trigger
    bool breathHeld = false;
    bool grenadeHeld = false;
    bool reload = false;
    int weaponSteps = 0;  // right bumper +1 (the next gun), left bumper -1
    int zoomSteps = 0;    // d-pad up narrower, down wider (through the scope)
    bool pause = false;   // Start
    // Where the menus' focus moves: d-pad presses and the left stick's tilts, again and
    // again while one is held.
    int focusX = 0, focusY = 0;
    bool pressFocused = false;  // A
    bool back = false;          // B
    bool anyButton = false;     // any button went down
    // The aim was touched: a stick tilted, a trigger or bumper pulled.
    bool aimTouched() const {
        return aimX != 0 || aimY != 0 || fireHeld || scopeHeld || weaponSteps != 0;
    }
};

// The game controllers, through SDL's game-controller API: each one plugged in is opened
// as it arrives and closed as it goes, during play as well. Several work at once, their
// sticks and buttons added together.
class WindowPad {
public:
    enum class AimStick { Right, Left };

    WindowPad();
    ~WindowPad();
    WindowPad(const WindowPad&) = delete;
    WindowPad& operator=(const WindowPad&) = delete;

    // A new frame's reading starts: this frame's presses are forgotten.
    void beginFrame();
    // One of SDL's events; true when it was the controllers'.
    bool handle(const SDL_Event& event);
    // After the frame's events: what is held now. `seconds`: the frame's length, for the
    // focus steps of a way held.
    void endFrame(float seconds);

    // Where the controllers' messages go: the game's log, once the game has one. Until then
    // (the controllers start before the game) they wait, and they are shown on the console
    // if no log ever takes them.
    using Tell = std::function<void(engine::LogLevel, const std::string&)>;
    void tellTo(Tell tell);

    void setAimStick(AimStick stick) { aimStick_ = stick; }
    const PadCommands& commands() const { return commands_; }
    int connected() const { return static_cast<int>(pads_.size()); }

    static constexpr float kTurnDegreesPerSecond = 120;  // at full tilt, unscoped
    static constexpr float kDeadZone = 0.15f;            // of a stick's full tilt
    static constexpr float kTriggerPulled = 0.35f;       // of a trigger's full pull
    static constexpr int kAxisFull = 32767;
    static constexpr float kStickStep = 0.5f;     // the left stick's tilt that moves the focus
    static constexpr float kRepeatDelay = 0.4f;   // a way held that long moves the focus again,
    static constexpr float kRepeatEvery = 0.06f;  // and again each this while it is held

private:
    void open(int deviceIndex);
    void close(int instanceId);
    void pressed(int button);
    float axis(int which) const;  // the largest of every pad's, -1 to 1
    bool held(int button) const;
    void stepFocusWhileHeld(float seconds);
    void say(engine::LogLevel level, std::string text);

    std::map<int, _SDL_GameController*> pads_;  // by SDL's instance id
    bool subsystemUp_ = false;
    AimStick aimStick_ = AimStick::Right;
    PadCommands commands_;
    int heldWayX_ = 0, heldWayY_ = 0;  // the way the focus is held, d-pad or stick
    float heldSeconds_ = 0;
    int repeats_ = 0;
    Tell tell_;
    std::vector<std::pair<engine::LogLevel, std::string>> untold_;  // before there was a log
};

}  // namespace window
