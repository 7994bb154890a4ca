/*
 * Maps the player's actions to input codes and gives those codes readable names. The bindings are
 * read from the settings once, at construction, into an array indexed by action. SDL keys and
 * buttons are first turned into the game's own codes, so that a binding is matched by plain
 * equality. Compile-time checks hold those codes to SDL's values.
 */
#include "window/WindowBindings.h"

#include <SDL2/SDL.h>

#include "state/BindingRules.h"

namespace window {

namespace {

namespace code = state::InputCode;
using Rules = state::BindingRules;

// The bindings' own copy of SDL's key codes, which they check without SDL.
static_assert(Rules::kScancodeMask == SDLK_SCANCODE_MASK);
static_assert(Rules::kScancodeCount == SDL_NUM_SCANCODES);
static_assert(Rules::KeyF11 == SDLK_F11);
static_assert(code::KeyLeftShift == SDLK_LSHIFT && Rules::KeyRightShift == SDLK_RSHIFT);
static_assert(Rules::KeyLeftCtrl == SDLK_LCTRL && Rules::KeyRightCtrl == SDLK_RCTRL);
static_assert(Rules::KeyLeftAlt == SDLK_LALT && Rules::KeyRightAlt == SDLK_RALT);
static_assert(Rules::KeyLeftGui == SDLK_LGUI && Rules::KeyRightGui == SDLK_RGUI);
static_assert(code::KeyEscape == SDLK_ESCAPE && code::KeyR == SDLK_r && code::KeyG == SDLK_g);

// Indexed by the value of Action, so the order must follow the enum. An action added without a
// label would leave a null pointer at the end.
const char* const kLabels[kActionCount] = {"Fire",        "Scope",    "Reload",       "Grenade",
                                           "Hold breath", "Next gun", "Previous gun", "Pause"};

}  // namespace

WindowBindings::WindowBindings() : WindowBindings(state::PlayerSettings{}) {}

WindowBindings::WindowBindings(const state::PlayerSettings& settings) {
    // A copy: settings changed later show only in a newly built object.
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
    // Right Shift comes out as Left Shift here, and so meets a binding stored under the left-hand
    // code.
    return state::BindingRules::canonical(sdlKey);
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
    return state::BindingRules::isInput(input);
}

std::string WindowBindings::nameOf(int32_t input) {
    // Mouse and wheel codes are the game's own, so they are named here before SDL is asked about
    // keys.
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
    // SDL gives an empty name for a key it cannot name; the sheet then gets a question mark rather
    // than a blank.
    return name.empty() ? "?" : name;
}

bool WindowBindings::reserved(int32_t input) {
    return input == state::BindingRules::KeyF11;  // full screen, whatever else is bound
}

}  // namespace window
