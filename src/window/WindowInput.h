#pragma once

#include <cstdint>
#include <set>

#include "session/InputFrame.h"
#include "window/WindowBindings.h"
#include "window/WindowPad.h"

namespace render {
class GlWindow;
}

namespace window {

// Reads SDL's events once a frame.
class WindowInput {
public:
    // `frameSeconds`: how long the last frame was, for what a held stick turns.
    void poll(const render::GlWindow& window, double frameSeconds);
    void setBindings(const WindowBindings& bindings) { bindings_ = bindings; }
    const WindowBindings& bindings() const { return bindings_; }
    // A recorded frame's input in place of the window's own (a replay).
    void play(const session::PlayerCommands& commands, const session::PointerEvents& pointer,
              const session::WindowEvents& events);

    const session::PlayerCommands& commands() const { return commands_; }
    const session::PointerEvents& pointer() const { return pointer_; }
    const session::WindowEvents& events() const { return events_; }
    void setPadAimStick(WindowPad::AimStick stick) { pad_.setAimStick(stick); }
    void tellPadTo(WindowPad::Tell tell) { pad_.tellTo(std::move(tell)); }
    // The frame's left click is taken by the window itself (the kill cam's skip): the game
    // sees neither it nor the button held after it, until it is let go.
    void swallowClick();
    // The last input was a finger on a touch screen (not the mouse, a key or a controller):
    // the level's touch controls are drawn only then.
    bool lastInputTouch() const { return lastInputTouch_; }

private:
    void noteInputKind(const union SDL_Event& e);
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
    session::PlayerCommands commands_;
    session::PointerEvents pointer_;
    session::WindowEvents events_;
    WindowBindings bindings_;
    std::set<int32_t> held_;  // keys and mouse buttons down now
    bool leftHeld_ = false;
    bool leftSwallowed_ = false;
    bool lastInputTouch_ = false;
};

}  // namespace window
