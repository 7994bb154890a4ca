/*
 * Turns the saved preferences into a checked set of values and back, with one rule table that
 * gives each setting its key, default and range. Loading starts from the defaults and overwrites
 * them with the stored values that pass; it then compares the bindings with each other, which
 * needs all of them read first. Changes made afterwards stay in the object until store or storeAll
 * hands them to the preference store.
 */
#include "state/PlayerSettings.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "state/BindingRules.h"

namespace state {

namespace {

// For a binding the table's range only turns away codes below WheelDown; BindingRules decides the
// rest, such as 0, which lies inside the range but is no input.
constexpr int32_t kMostCode = 0x7FFFFFFF;

// clang-format off
const std::array<SettingRule, kSettingCount> kRules = {{
    {Setting::MouseSensitivity, "settings.mouseSensitivity", 120, 10, 600, "thousandths of a degree per pixel"},
    {Setting::ScopedSensitivity, "settings.scopedSensitivity", 100, 10, 300, "percent"},
    {Setting::InvertY, "settings.invertY", 0, 0, 1, "0 or 1"},
    {Setting::FieldOfView, "settings.fieldOfView", 60, 50, 100, "degrees"},
    {Setting::PadAimStick, "settings.padAimStick", 0, 0, 1, "0 or 1", "the right stick aims"},
    {Setting::MasterVolume, "settings.volume.master", 100, 0, 100, "percent"},
    {Setting::EffectsVolume, "settings.volume.effects", 100, 0, 100, "percent"},
    {Setting::MusicVolume, "settings.volume.music", 100, 0, 100, "percent"},
    {Setting::InterfaceVolume, "settings.volume.interface", 100, 0, 100, "percent"},
    {Setting::Fullscreen, "settings.fullscreen", 0, 0, 1, "0 or 1"},
    {Setting::WindowWidth, "settings.window.width", 1280, 640, 7680, "pixels"},
    {Setting::WindowHeight, "settings.window.height", 720, 360, 4320, "pixels"},
    {Setting::Vsync, "settings.vsync", 0, 0, 1, "0 or 1"},
    {Setting::KeyFire, "settings.key.fire", InputCode::MouseLeft, InputCode::WheelDown, kMostCode, "input code"},
    {Setting::KeyScope, "settings.key.scope", InputCode::MouseRight, InputCode::WheelDown, kMostCode, "input code"},
    {Setting::KeyReload, "settings.key.reload", InputCode::KeyR, InputCode::WheelDown, kMostCode, "input code"},
    {Setting::KeyGrenade, "settings.key.grenade", InputCode::KeyG, InputCode::WheelDown, kMostCode, "input code"},
    {Setting::KeyHoldBreath, "settings.key.holdBreath", InputCode::KeyLeftShift, InputCode::WheelDown, kMostCode, "input code"},
    {Setting::KeyNextGun, "settings.key.nextGun", InputCode::WheelDown, InputCode::WheelDown, kMostCode, "input code"},
    {Setting::KeyPreviousGun, "settings.key.previousGun", InputCode::WheelUp, InputCode::WheelDown, kMostCode, "input code"},
    {Setting::KeyPause, "settings.key.pause", InputCode::KeyEscape, InputCode::WheelDown, kMostCode, "input code"},
}};
// clang-format on

bool inRange(const SettingRule& rule, int32_t value) {
    return value >= rule.least && value <= rule.most;
}

// Takes the value as stored, so the log shows what the store really holds. A saved padAimStick of
// 5, for example, reads "is not 0 or 1: the right stick aims".
std::string damagedWarning(const SettingRule& rule, int32_t value) {
    if (rule.damagedMeans)
        return fmt::format("the saved {} {} is not {}: {}", rule.key, value, rule.unit,
                           rule.damagedMeans);
    std::string wanted;
    if (!PlayerSettings::isBinding(rule.setting))
        wanted = fmt::format("{} to {} ({})", rule.least, rule.most, rule.unit);
    else if (BindingRules::isInput(value))
        wanted = "an input this action may take (F11 keeps the full screen, Esc the pause)";
    else
        wanted = "a key or mouse input";
    return fmt::format("settings: \"{}\" holds {}, not {}; the default {} is used", rule.key, value,
                       wanted, rule.fallback);
}

}  // namespace

const std::array<SettingRule, kSettingCount>& settingRules() {
    return kRules;
}

// Indexes the table by the setting's number, so the rows must stand in the enum's order; a row out
// of place would give a setting another one's key and range.
const SettingRule& ruleOf(Setting setting) {
    return kRules[static_cast<size_t>(setting)];
}

PlayerSettings::PlayerSettings() {
    for (const auto& rule : kRules)
        values_[index(rule.setting)] = rule.fallback;
}

PlayerSettings PlayerSettings::load(const engine::Prefs& prefs, const engine::Log& log) {
    PlayerSettings settings;
    for (const auto& rule : kRules) {
        if (!prefs.HasKey(rule.key)) continue;
        const int32_t stored = prefs.GetInt(rule.key);
        // The right-hand Shift is the left one, as the sheet takes it.
        const int32_t value = isBinding(rule.setting) ? BindingRules::canonical(stored) : stored;
        // Both checks are needed for a key: 82, a capital R, is in range but is refused as a
        // binding, so the action keeps its default.
        bool usable = inRange(rule, value) &&
                      (!isBinding(rule.setting) || BindingRules::allowed(rule.setting, value));
        if (usable) {
            settings.values_[index(rule.setting)] = value;
            continue;
        }
        log.warning(damagedWarning(rule, stored));
    }
    // Two actions on one input cannot both be kept: the bindings start again from theirs.
    for (int i = 0; i < kBindingCount; ++i)
        for (int j = i + 1; j < kBindingCount; ++j)
            if (settings.get(bindingAt(i)) == settings.get(bindingAt(j))) {
                log.warning(
                    fmt::format("settings: \"{}\" and \"{}\" are bound to the same input; "
                                "the default keys are used",
                                ruleOf(bindingAt(i)).key, ruleOf(bindingAt(j)).key));
                // All bindings go back, not just the two that met, since one restored default
                // could meet a third action's saved input. An absent key can clash too: grenade
                // saved on 'r' meets reload's default 'r'. The other settings keep their loaded
                // values.
                for (int k = 0; k < kBindingCount; ++k)
                    settings.values_[index(bindingAt(k))] = ruleOf(bindingAt(k)).fallback;
                return settings;
            }
    return settings;
}

// Reads one key by itself: a binding is returned in its stored form and is not compared with the
// others, as load does.
int32_t PlayerSettings::saved(const engine::Prefs& prefs, Setting setting) {
    const SettingRule& rule = ruleOf(setting);
    if (!prefs.HasKey(rule.key)) return rule.fallback;
    int32_t value = prefs.GetInt(rule.key);
    bool usable = inRange(rule, value) && (!isBinding(setting) || value != 0);
    return usable ? value : rule.fallback;
}

void PlayerSettings::set(Setting setting, int32_t value) {
    const SettingRule& rule = ruleOf(setting);
    values_[index(setting)] = std::clamp(value, rule.least, rule.most);
}

// Swaps inputs. With fire on -1 and reload on 'r', binding fire to 'r' leaves reload on -1 and
// returns KeyReload. The old input is read first because the last line overwrites it.
Setting PlayerSettings::bind(Setting action, int32_t input) {
    Setting moved = action;
    int32_t old = get(action);
    for (int i = 0; i < kBindingCount; ++i)
        if (bindingAt(i) != action && get(bindingAt(i)) == input) {
            moved = bindingAt(i);
            values_[index(moved)] = old;
        }
    values_[index(action)] = input;
    return moved;
}

// Compares exact codes, so a right-hand modifier has to be made canonical before it can match a
// loaded binding. When nothing matches, action is left untouched.
bool PlayerSettings::actionOf(int32_t input, Setting& action) const {
    for (int i = 0; i < kBindingCount; ++i)
        if (get(bindingAt(i)) == input) {
            action = bindingAt(i);
            return true;
        }
    return false;
}

void PlayerSettings::resetAll() {
    *this = PlayerSettings();
}

void PlayerSettings::storeAll(engine::Prefs& prefs) const {
    for (const auto& rule : kRules)
        store(prefs, rule.setting);
}

void PlayerSettings::store(engine::Prefs& prefs, Setting setting) const {
    prefs.SetInt(ruleOf(setting).key, get(setting));
}

// The caller multiplies by the master: master 50 and effects 40 give 0.5 * 0.4 = 0.2.
float PlayerSettings::volume(Setting bus) const {
    return static_cast<float>(get(bus)) / 100.0f;
}

}  // namespace state
