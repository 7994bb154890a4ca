#include "window/WindowPad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace window {

namespace {

// Past the dead zone the tilt starts again from 0, so that aiming is smooth from the first
// degree; squared, so that a small tilt aims finely and a full one turns fast.
float eased(float tilt) {
    float beyond = (std::fabs(tilt) - WindowPad::kDeadZone) / (1 - WindowPad::kDeadZone);
    if (beyond <= 0) return 0;
    beyond = std::min(beyond, 1.0f);
    return std::copysign(beyond * beyond, tilt);
}

// The way a stick is tilted, along the axis it leans to most, once past `least`.
void wayOf(float x, float y, float least, int& wayX, int& wayY) {
    wayX = wayY = 0;
    if (std::max(std::fabs(x), std::fabs(y)) < least) return;
    if (std::fabs(x) >= std::fabs(y))
        wayX = x > 0 ? 1 : -1;
    else
        wayY = y > 0 ? 1 : -1;
}

}  // namespace

WindowPad::WindowPad() {
    // The window works without controllers: a system without them only says so.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        say(engine::LogLevel::Warning,
            std::string("game controllers cannot be used: ") + SDL_GetError());
        return;
    }
    subsystemUp_ = true;
    // Controllers already plugged in arrive as events of their own at the first poll.
}

WindowPad::~WindowPad() {
    for (const auto& [level, text] : untold_)
        std::cerr << "longshot: " << text << "\n";
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    pads_.clear();
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowPad::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        say(engine::LogLevel::Warning,
            std::string("a game controller could not be opened: ") + SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // told twice: it stays open once
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    say(engine::LogLevel::Info,
        "a game controller was plugged in: " + std::string(name ? name : "(no name)") + " (" +
            std::to_string(pads_.size()) + " connected)");
}

void WindowPad::close(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    say(engine::LogLevel::Info,
        "a game controller was unplugged (" + std::to_string(pads_.size()) + " connected)");
}

void WindowPad::tellTo(Tell tell) {
    tell_ = std::move(tell);
    if (!tell_) return;
    for (auto& [level, text] : untold_)
        tell_(level, text);
    untold_.clear();
}

void WindowPad::say(engine::LogLevel level, std::string text) {
    if (tell_)
        tell_(level, text);
    else
        untold_.emplace_back(level, std::move(text));
}

void WindowPad::beginFrame() {
    commands_ = {};
}

bool WindowPad::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (pads_.count(event.cbutton.which)) pressed(event.cbutton.button);
            return true;
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;  // what is held is read after the events
        default:
            return false;
    }
}

void WindowPad::pressed(int button) {
    commands_.anyButton = true;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            commands_.pressFocused = true;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            commands_.back = true;
            break;
        case SDL_CONTROLLER_BUTTON_X:
            commands_.reload = true;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            commands_.pause = true;
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            ++commands_.weaponSteps;
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            --commands_.weaponSteps;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            --commands_.focusY, ++commands_.zoomSteps;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            ++commands_.focusY, --commands_.zoomSteps;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            --commands_.focusX;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            ++commands_.focusX;
            break;
        default:
            break;
    }
}

float WindowPad::axis(int which) const {
    float most = 0;
    for (const auto& [id, pad] : pads_) {
        float value = static_cast<float>(SDL_GameControllerGetAxis(
                          pad, static_cast<SDL_GameControllerAxis>(which))) /
                      kAxisFull;
        if (std::fabs(value) > std::fabs(most)) most = std::clamp(value, -1.0f, 1.0f);
    }
    return most;
}

bool WindowPad::held(int button) const {
    for (const auto& [id, pad] : pads_)
        if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button)))
            return true;
    return false;
}

void WindowPad::endFrame(float seconds) {
    if (pads_.empty()) {
        heldWayX_ = heldWayY_ = 0;
        return;
    }
    stepFocusWhileHeld(seconds);
    const bool left = aimStick_ == AimStick::Left;
    commands_.aimX = eased(axis(left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX));
    commands_.aimY = eased(axis(left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY));
    commands_.scopeHeld = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= kTriggerPulled;
    commands_.fireHeld = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= kTriggerPulled;
    // The breath: A, or a click of the stick the thumb is not aiming with.
    commands_.breathHeld =
        held(SDL_CONTROLLER_BUTTON_A) ||
        held(left ? SDL_CONTROLLER_BUTTON_RIGHTSTICK : SDL_CONTROLLER_BUTTON_LEFTSTICK);
    commands_.grenadeHeld = held(SDL_CONTROLLER_BUTTON_Y);  // thrown when let go
}

void WindowPad::stepFocusWhileHeld(float seconds) {
    // The d-pad's presses came as events; the stick's tilt is a press of its own when it
    // first leans one way. Either, held, moves the focus on again and again.
    int wayX = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    int wayY = held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) - held(SDL_CONTROLLER_BUTTON_DPAD_UP);
    const bool byPad = wayX != 0 || wayY != 0;
    if (!byPad)
        wayOf(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY), kStickStep, wayX,
              wayY);
    if (wayX != heldWayX_ || wayY != heldWayY_) {
        heldWayX_ = wayX, heldWayY_ = wayY;
        heldSeconds_ = 0;
        repeats_ = 0;
        if (!byPad) commands_.focusX += wayX, commands_.focusY += wayY;
        return;
    }
    if (wayX == 0 && wayY == 0) return;
    heldSeconds_ += seconds;
    while (heldSeconds_ >= kRepeatDelay + static_cast<float>(repeats_) * kRepeatEvery) {
        commands_.focusX += wayX, commands_.focusY += wayY;
        ++repeats_;
    }
}

}  // namespace window
