#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/PlayerSettings.h"

namespace window {

// The actions the player binds inputs to, in the order of the settings' key table. A
// controller's buttons can be mapped onto the same actions.
enum class Action { Fire, Scope, Reload, Grenade, HoldBreath, NextGun, PreviousGun, Pause };
inline constexpr int kActionCount = state::kBindingCount;

// Which input does what: the bindings of the player's settings, with the names the
// settings sheet shows for inputs. Keys are SDL key codes; the right-hand Shift, Ctrl, Alt
// and system keys count as their left-hand twins.
class WindowBindings {
public:
    WindowBindings();  // the defaults
    explicit WindowBindings(const state::PlayerSettings& settings);

    int32_t inputOf(Action action) const { return inputs_[static_cast<size_t>(action)]; }
    bool bound(int32_t input, Action action) const { return inputOf(action) == input; }
    bool boundToAny(int32_t input) const;

    static state::Setting settingOf(Action action) {
        return state::PlayerSettings::bindingAt(static_cast<int>(action));
    }
    static const char* label(Action action);  // "Fire", "Hold breath", ...

    // Input codes of SDL's keys and mouse buttons.
    static int32_t keyInput(int32_t sdlKey);
    static int32_t mouseInput(uint8_t sdlButton);  // 0 for a button the game has no code for
    // Whether a code may be bound at all: the same check in the window, in a headless
    // replay and on the save's bindings (BindingRules), none of them asking SDL.
    static bool known(int32_t input);
    static std::string nameOf(int32_t input);  // "R", "Left Shift", "Right mouse", "Wheel up"
    // Inputs that keep a fixed meaning and are not taken by a binding.
    static bool reserved(int32_t input);

private:
    std::array<int32_t, kActionCount> inputs_;
};

}  // namespace window
