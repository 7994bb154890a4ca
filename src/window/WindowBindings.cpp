#include "window/WindowBindings.h"

#include <SDL2/SDL.h>

namespace app {

namespace {

namespace code = state::InputCode;

const char* const kLabels[kActionCount] = {"Fire",        "Scope",    "Reload",       "Grenade",
                                           "Hold breath", "Next gun", "Previous gun", "Pause"};

}  // namespace

WindowBindings::WindowBindings() : WindowBindings(state::PlayerSettings{}) {}

WindowBindings::WindowBindings(const state::PlayerSettings& settings) {
    for (int i = 0; i < kActionCount; ++i)
        inputs_[static_cast<size_t>(i)] = settings.get(state::PlayerSettings::bindingAt(i));
}

bool WindowBindings::boundToAny(int32_t input) const {
    for (int32_t bound : inputs_)
        if (bound == input) return true;
    return false;
}

const char* WindowBindings::label(Action action) {
    return kLabels[static_cast<size_t>(action)];
}

int32_t WindowBindings::keyInput(int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_RSHIFT:
            return SDLK_LSHIFT;
        case SDLK_RCTRL:
            return SDLK_LCTRL;
        case SDLK_RALT:
            return SDLK_LALT;
        case SDLK_RGUI:
            return SDLK_LGUI;
        default:
            return sdlKey;
    }
}

int32_t WindowBindings::mouseInput(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return code::MouseLeft;
        case SDL_BUTTON_MIDDLE:
            return code::MouseMiddle;
        case SDL_BUTTON_RIGHT:
            return code::MouseRight;
        case SDL_BUTTON_X1:
            return code::MouseBack;
        case SDL_BUTTON_X2:
            return code::MouseForward;
        default:
            return 0;
    }
}

bool WindowBindings::known(int32_t input) {
    if (input < 0) return input >= code::WheelDown;
    if (input == 0) return false;
    return SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(input)) != SDL_SCANCODE_UNKNOWN;
}

std::string WindowBindings::nameOf(int32_t input) {
    switch (input) {
        case code::MouseLeft:
            return "Left mouse";
        case code::MouseMiddle:
            return "Middle mouse";
        case code::MouseRight:
            return "Right mouse";
        case code::MouseBack:
            return "Mouse back";
        case code::MouseForward:
            return "Mouse forward";
        case code::WheelUp:
            return "Wheel up";
        case code::WheelDown:
            return "Wheel down";
        default:
            break;
    }
    if (!known(input)) return "?";
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(input));
    return name.empty() ? "?" : name;
}

bool WindowBindings::reserved(int32_t input) {
    return input == SDLK_F11;  // full screen, whatever else is bound
}

}  // namespace app
