#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Prefs;
class Log;
}  // namespace engine

namespace state {

// What the player sets in the window's settings sheet. Each is kept in the preference store
// under a key of its own that begins with "settings.", so none can meet a key of the game's
// progress; an absent key reads as the setting's default.
enum class Setting {
    MouseSensitivity,   // thousandths of a degree of turn per pixel of mouse travel
    ScopedSensitivity,  // percent of the scope's own slow-down, for the mouse and the stick
    InvertY,            // 1: mouse or aiming stick forward looks down
    FieldOfView,        // degrees, vertical, unscoped
    PadAimStick,        // the stick a controller aims with: 0 the right, 1 the left
    MasterVolume,       // percent, over the three below
    EffectsVolume,
    MusicVolume,
    InterfaceVolume,
    Fullscreen,   // 1: fills the screen (F11 writes it too)
    WindowWidth,  // the window's size when not full screen, pixels
    WindowHeight,
    Vsync,    // 1: frames wait for the screen's refresh
    KeyFire,  // the inputs bound to the actions: an input code (see InputCode)
    KeyScope,
    KeyReload,
    KeyGrenade,
    KeyHoldBreath,
    KeyNextGun,
    KeyPreviousGun,
    KeyPause,
};

inline constexpr int kSettingCount = static_cast<int>(Setting::KeyPause) + 1;
inline constexpr int kFirstBinding = static_cast<int>(Setting::KeyFire);
inline constexpr int kBindingCount = kSettingCount - kFirstBinding;

// Inputs an action can be bound to: a key is its SDL key code (a positive number); the
// mouse's buttons and wheel are the small negative numbers below.
namespace InputCode {
inline constexpr int32_t MouseLeft = -1;
inline constexpr int32_t MouseMiddle = -2;
inline constexpr int32_t MouseRight = -3;
inline constexpr int32_t MouseBack = -4;
inline constexpr int32_t MouseForward = -5;
inline constexpr int32_t WheelUp = -6;
inline constexpr int32_t WheelDown = -7;
inline constexpr int32_t KeyEscape = 27;
inline constexpr int32_t KeyR = 'r';
inline constexpr int32_t KeyG = 'g';
inline constexpr int32_t KeyLeftShift = 0x400000E1;  // SDL's code for the left Shift
}  // namespace InputCode

struct SettingRule {
    Setting setting;
    const char* key;
    int32_t fallback;  // the default
    int32_t least;
    int32_t most;
    const char* unit;  // for the README and the log: what the number counts
    // What a damaged value means for the player, said in the log in place of the default's
    // number; none: the default is named.
    const char* damagedMeans = nullptr;
};

// The one table of the settings: keys, defaults and ranges.
const std::array<SettingRule, kSettingCount>& settingRules();
const SettingRule& ruleOf(Setting setting);

// The settings as read from the store. A value out of its range or a binding that names no
// input the sheet takes reads as the default, and two actions bound to one input bring back
// the default keys, each with a warning in the log; nothing in the store can stop the game.
class PlayerSettings {
public:
    PlayerSettings();  // every setting at its default
    // Bindings pass the checks of the settings sheet (BindingRules): a right-hand modifier
    // reads as its left-hand twin, and an input the sheet would refuse reads as the default.
    static PlayerSettings load(const engine::Prefs& prefs, const engine::Log& log);

    // One setting as the store holds it, its default when absent or out of its range (the
    // full load says so in the log).
    static int32_t saved(const engine::Prefs& prefs, Setting setting);

    int32_t get(Setting setting) const { return values_[index(setting)]; }
    // Within the setting's range; a value outside is brought inside it.
    void set(Setting setting, int32_t value);
    // Binds the action to the input. The action that held that input before takes this
    // one's old input, so every action keeps one and no input does two things. Returns
    // the action that was moved, or the same action when none was.
    Setting bind(Setting action, int32_t input);
    // The action bound to an input, if any.
    bool actionOf(int32_t input, Setting& action) const;
    void resetAll();

    // Every setting written to the store (the reset writes its defaults too).
    void storeAll(engine::Prefs& prefs) const;
    void store(engine::Prefs& prefs, Setting setting) const;

    float volume(Setting bus) const;  // 0 to 1, the master volume not applied
    bool flag(Setting setting) const { return get(setting) != 0; }

    bool operator==(const PlayerSettings& other) const { return values_ == other.values_; }

    static bool isBinding(Setting setting) { return static_cast<int>(setting) >= kFirstBinding; }
    static Setting bindingAt(int i) { return static_cast<Setting>(kFirstBinding + i); }

private:
    static size_t index(Setting setting) { return static_cast<size_t>(setting); }
    std::array<int32_t, kSettingCount> values_;
};

}  // namespace state
