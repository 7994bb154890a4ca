#pragma once

#include <cstdint>

#include "state/PlayerSettings.h"

namespace state {

// What an input code may be bound to, decided from the code alone, so that the window, a
// headless replay and the save's reader all agree without asking SDL. SDL's key codes: a
// key that types a character is that character; any other is its scancode with bit 30 set.
class BindingRules {
public:
    static constexpr int32_t kScancodeMask = 1 << 30;
    static constexpr int32_t kScancodeCount = 512;  // SDL's scancodes are below this
    static constexpr int32_t KeyF11 = kScancodeMask | 68;
    static constexpr int32_t KeyLeftCtrl = kScancodeMask | 224;
    static constexpr int32_t KeyLeftAlt = kScancodeMask | 226;
    static constexpr int32_t KeyLeftGui = kScancodeMask | 227;
    static constexpr int32_t KeyRightCtrl = kScancodeMask | 228;
    static constexpr int32_t KeyRightShift = kScancodeMask | 229;
    static constexpr int32_t KeyRightAlt = kScancodeMask | 230;
    static constexpr int32_t KeyRightGui = kScancodeMask | 231;

    // The input a code stands for: the right-hand Shift, Ctrl, Alt and system keys count as
    // their left-hand twins.
    static int32_t canonical(int32_t input);
    // A mouse button, a wheel direction or a code a key can have.
    static bool isInput(int32_t input);
    // Inputs that keep a fixed meaning whatever is bound, so that no binding can lock the
    // player in: F11 fills the screen, and Esc pauses (no action but the pause holds it).
    static bool reservedFor(int32_t input, Setting action);
    // Whether `action` may hold `input`, as the settings sheet takes it: a known input, in
    // its one form, that keeps no fixed meaning of its own.
    static bool allowed(Setting action, int32_t input);
};

}  // namespace state
