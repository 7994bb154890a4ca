#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefBackend.h"
#include "engine/Prefs.h"
#include "state/BindingRules.h"
#include "state/PlayerSettings.h"
#include "state/PrefKeys.h"

namespace {

using state::PlayerSettings;
using state::Setting;
namespace code = state::InputCode;

// A store holding the given values, and the warnings the settings write while reading it.
struct StoreWith {
    explicit StoreWith(engine::PrefBackend::Entries entries)
        : prefs(std::make_unique<engine::MemoryPrefBackend>(std::move(entries))) {
        log.addSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Warning) warnings.push_back(text);
        });
    }
    PlayerSettings load() { return PlayerSettings::load(prefs, log); }
    engine::Prefs prefs;
    engine::Log log;
    std::vector<std::string> warnings;
};

TEST(PlayerSettings, AnEmptyStoreReadsEveryDefaultWithoutAWord) {
    StoreWith store({});
    PlayerSettings settings = store.load();
    EXPECT_EQ(settings, PlayerSettings{});
    EXPECT_TRUE(store.warnings.empty());
    EXPECT_EQ(settings.get(Setting::MouseSensitivity), 120);  // the window's 0.12 degrees
    EXPECT_EQ(settings.get(Setting::KeyFire), code::MouseLeft);
    EXPECT_EQ(settings.get(Setting::KeyPause), code::KeyEscape);
}

// Every stored value is either kept or read as the default with a warning that names the
// key and the value found; no value stops the read.
TEST(PlayerSettings, ValuesOutOfRangeOrDamagedReadAsTheDefault) {
    struct Case {
        const char* key;
        int32_t stored;
        Setting setting;
        int32_t read;
        bool warned;
    };
    // clang-format off
    const Case cases[] = {
        {"settings.mouseSensitivity", 250, Setting::MouseSensitivity, 250, false},
        {"settings.mouseSensitivity", 10, Setting::MouseSensitivity, 10, false},
        {"settings.mouseSensitivity", 9, Setting::MouseSensitivity, 120, true},
        {"settings.mouseSensitivity", 601, Setting::MouseSensitivity, 120, true},
        {"settings.mouseSensitivity", -2147483647 - 1, Setting::MouseSensitivity, 120, true},
        {"settings.scopedSensitivity", 300, Setting::ScopedSensitivity, 300, false},
        {"settings.scopedSensitivity", 0, Setting::ScopedSensitivity, 100, true},
        {"settings.invertY", 1, Setting::InvertY, 1, false},
        {"settings.invertY", 2, Setting::InvertY, 0, true},
        {"settings.fieldOfView", 100, Setting::FieldOfView, 100, false},
        {"settings.fieldOfView", 170, Setting::FieldOfView, 60, true},
        {"settings.padAimStick", 1, Setting::PadAimStick, 1, false},
        {"settings.padAimStick", 7, Setting::PadAimStick, 0, true},
        {"settings.padAimStick", -1, Setting::PadAimStick, 0, true},
        {"settings.volume.music", 0, Setting::MusicVolume, 0, false},
        {"settings.volume.music", 101, Setting::MusicVolume, 100, true},
        {"settings.volume.master", -1, Setting::MasterVolume, 100, true},
        {"settings.window.width", 1920, Setting::WindowWidth, 1920, false},
        {"settings.window.width", 100000, Setting::WindowWidth, 1280, true},
        {"settings.window.height", 0, Setting::WindowHeight, 720, true},
        {"settings.fullscreen", 1, Setting::Fullscreen, 1, false},
        {"settings.vsync", 7, Setting::Vsync, 0, true},
        {"settings.key.reload", 'e', Setting::KeyReload, 'e', false},
        {"settings.key.reload", 0, Setting::KeyReload, code::KeyR, true},
        {"settings.key.reload", -8, Setting::KeyReload, code::KeyR, true},
        {"settings.key.reload", 0x7FFFFFFF, Setting::KeyReload, code::KeyR, true},
        {"settings.key.fire", code::MouseForward, Setting::KeyFire, code::MouseForward, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
        StoreWith store({{c.key, c.stored}});
        PlayerSettings settings = store.load();
        EXPECT_EQ(settings.get(c.setting), c.read);
        ASSERT_EQ(store.warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(store.warnings[0].find(c.key), std::string::npos) << store.warnings[0];
            EXPECT_NE(store.warnings[0].find(std::to_string(c.stored)), std::string::npos);
        }
        // The store itself is left as it was: a damaged value is not lost.
        EXPECT_EQ(store.prefs.GetInt(c.key), c.stored);
    }
}

TEST(PlayerSettings, TwoActionsOnOneInputBringBackTheDefaultKeysOnly) {
    StoreWith store({{"settings.key.reload", 'g'},
                     {"settings.key.jump", 3},  // a key the game does not know: left alone
                     {"settings.fieldOfView", 80}});
    PlayerSettings settings = store.load();
    EXPECT_EQ(settings.get(Setting::KeyReload), code::KeyR);
    EXPECT_EQ(settings.get(Setting::KeyGrenade), code::KeyG);
    EXPECT_EQ(settings.get(Setting::FieldOfView), 80);
    ASSERT_EQ(store.warnings.size(), 1u);
    EXPECT_NE(store.warnings[0].find("settings.key.reload"), std::string::npos);
}

// The save's bindings pass the sheet's checks: the right-hand Shift, Ctrl, Alt and system
// keys are their left-hand twins (so fire on the right Shift beside the hold breath on the
// left is one input bound twice), F11 stays the full screen's and Esc the pause's, and a
// code no key has is no binding. Each refused binding reads as its default with a warning.
TEST(PlayerSettings, SavedBindingsPassTheSheetsChecks) {
    using Rules = state::BindingRules;
    struct Case {
        const char* name;
        engine::PrefBackend::Entries stored;
        Setting setting;
        int32_t read;
        std::vector<std::string> warned;  // the keys each warning names, in order
    };
    // clang-format off
    const Case cases[] = {
        {"right Shift beside the left", {{"settings.key.fire", Rules::KeyRightShift}},
         Setting::KeyFire, code::MouseLeft, {"settings.key.fire\" and \"settings.key.holdBreath"}},
        {"right Shift on its own", {{"settings.key.fire", Rules::KeyRightShift}, {"settings.key.holdBreath", 'b'}},
         Setting::KeyFire, code::KeyLeftShift, {}},
        {"right Ctrl", {{"settings.key.reload", Rules::KeyRightCtrl}},
         Setting::KeyReload, Rules::KeyLeftCtrl, {}},
        {"right Alt", {{"settings.key.grenade", Rules::KeyRightAlt}},
         Setting::KeyGrenade, Rules::KeyLeftAlt, {}},
        {"F11", {{"settings.key.fire", Rules::KeyF11}},
         Setting::KeyFire, code::MouseLeft, {"settings.key.fire"}},
        {"Esc on the reload", {{"settings.key.reload", code::KeyEscape}, {"settings.key.pause", 'p'}},
         Setting::KeyReload, code::KeyR, {"settings.key.reload"}},
        {"Esc on the pause", {{"settings.key.pause", code::KeyEscape}},
         Setting::KeyPause, code::KeyEscape, {}},
        {"a key without a character", {{"settings.key.reload", Rules::kScancodeMask | 58}},
         Setting::KeyReload, Rules::kScancodeMask | 58, {}},
        {"beyond the scancodes", {{"settings.key.reload", Rules::kScancodeMask | 512}},
         Setting::KeyReload, code::KeyR, {"settings.key.reload"}},
        {"a capital letter", {{"settings.key.reload", 'T'}},
         Setting::KeyReload, code::KeyR, {"settings.key.reload"}},
        {"a control character", {{"settings.key.reload", 1}},
         Setting::KeyReload, code::KeyR, {"settings.key.reload"}},
        {"a letter beyond ASCII", {{"settings.key.reload", 0xE9}},
         Setting::KeyReload, 0xE9, {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWith store(c.stored);
        PlayerSettings settings = store.load();
        EXPECT_EQ(settings.get(c.setting), c.read);
        ASSERT_EQ(store.warnings.size(), c.warned.size());
        for (size_t i = 0; i < c.warned.size(); ++i)
            EXPECT_NE(store.warnings[i].find(c.warned[i]), std::string::npos) << store.warnings[i];
    }
}

// A new input for an action that another action holds swaps the two: no action is left
// without an input, no input does two things.
TEST(PlayerSettings, BindingAnInputInUseSwapsTheTwoActions) {
    struct Case {
        Setting action;
        int32_t input;
        Setting moved;
        int32_t movedTo;
    };
    const Case cases[] = {
        {Setting::KeyReload, code::KeyG, Setting::KeyGrenade, code::KeyR},
        {Setting::KeyFire, code::MouseRight, Setting::KeyScope, code::MouseLeft},
        {Setting::KeyNextGun, code::WheelUp, Setting::KeyPreviousGun, code::WheelDown},
        {Setting::KeyPause, 'p', Setting::KeyPause, 'p'},
        {Setting::KeyFire, code::MouseLeft, Setting::KeyFire, code::MouseLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(state::ruleOf(c.action).key);
        PlayerSettings settings;
        EXPECT_EQ(settings.bind(c.action, c.input), c.moved);
        EXPECT_EQ(settings.get(c.action), c.input);
        EXPECT_EQ(settings.get(c.moved), c.movedTo);
        std::set<int32_t> inputs;
        for (int i = 0; i < state::kBindingCount; ++i)
            inputs.insert(settings.get(PlayerSettings::bindingAt(i)));
        EXPECT_EQ(inputs.size(), static_cast<size_t>(state::kBindingCount));
        Setting found{};
        ASSERT_TRUE(settings.actionOf(c.input, found));
        EXPECT_EQ(found, c.action);
    }
}

TEST(PlayerSettings, WrittenSettingsReadBackAndAResetWritesTheDefaults) {
    StoreWith store({});
    PlayerSettings changed;
    changed.set(Setting::MouseSensitivity, 300);
    changed.set(Setting::InvertY, 1);
    changed.set(Setting::FieldOfView, 5000);  // brought into its range
    changed.set(Setting::EffectsVolume, 0);
    changed.bind(Setting::KeyFire, 'f');
    changed.storeAll(store.prefs);
    PlayerSettings read = store.load();
    EXPECT_EQ(read, changed);
    EXPECT_EQ(read.get(Setting::FieldOfView), 100);
    EXPECT_FLOAT_EQ(read.volume(Setting::EffectsVolume), 0);

    read.resetAll();
    read.storeAll(store.prefs);
    EXPECT_EQ(store.load(), PlayerSettings{});
    EXPECT_EQ(store.prefs.GetInt("settings.key.fire"), code::MouseLeft);
    EXPECT_TRUE(store.warnings.empty());
}

// The settings' keys are the game's own: every one begins with "settings.", none is one of
// the keys that carry the game's progress, and no two are the same.
TEST(PlayerSettings, KeysNeverMeetTheGamesKeys) {
    std::set<std::string> gameKeys = {state::keys::Level,      state::keys::UnlockLevel,
                                      state::keys::Cash,       state::keys::Weapon,
                                      state::keys::Resume,     state::keys::Muted,
                                      state::keys::MutedMusic, state::keys::WeaponSoundMuted,
                                      state::keys::AutoFire,   state::keys::BuyDefault,
                                      state::keys::Splash,     state::windowKeys::ControlsHintSeen};
    for (int i = 1; i <= 10; ++i)
        gameKeys.insert(state::gunKey(i));
    for (int i = 0; i < state::kLevelCount; ++i)
        gameKeys.insert(state::bestStarsKey(i));
    std::set<std::string> seen;
    for (const auto& rule : state::settingRules()) {
        std::string key = rule.key;
        EXPECT_EQ(key.rfind("settings.", 0), 0u) << key;
        EXPECT_EQ(gameKeys.count(key), 0u) << key;
        EXPECT_TRUE(seen.insert(key).second) << key;
        EXPECT_GE(rule.fallback, rule.least) << key;
        EXPECT_LE(rule.fallback, rule.most) << key;
        EXPECT_EQ(&state::ruleOf(rule.setting), &rule) << key;
    }
}

}  // namespace
