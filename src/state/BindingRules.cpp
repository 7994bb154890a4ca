#include "state/BindingRules.h"

namespace state {

namespace {

constexpr int32_t kLastCodePoint = 0x10FFFF;

// The characters a key can type: no control character but the few keys SDL names by one
// (Backspace, Tab, Return, Esc, Delete), no surrogate half, and letters in lower case only,
// as SDL gives them.
bool isKeyCharacter(int32_t c) {
    if (c < 0x20) return c == '\b' || c == '\t' || c == '\r' || c == 0x1B;
    if (c == 0x7F) return true;
    if (c >= 0x80 && c < 0xA0) return false;
    if (c >= 'A' && c <= 'Z') return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c <= kLastCodePoint;
}

}  // namespace

int32_t BindingRules::canonical(int32_t input) {
    switch (input) {
        case KeyRightShift:
            return InputCode::KeyLeftShift;
        case KeyRightCtrl:
            return KeyLeftCtrl;
        case KeyRightAlt:
            return KeyLeftAlt;
        case KeyRightGui:
            return KeyLeftGui;
        default:
            return input;
    }
}

bool BindingRules::isInput(int32_t input) {
    if (input < 0) return input >= InputCode::WheelDown;
    if (input == 0) return false;
    if (input & kScancodeMask) {
        int32_t scancode = input & ~kScancodeMask;
        return scancode > 0 && scancode < kScancodeCount;
    }
    return isKeyCharacter(input);
}

bool BindingRules::reservedFor(int32_t input, Setting action) {
    if (input == InputCode::KeyEscape) return action != Setting::KeyPause;
    return input == KeyF11;
}

bool BindingRules::allowed(Setting action, int32_t input) {
    return isInput(input) && canonical(input) == input && !reservedFor(input, action);
}

}  // namespace state
