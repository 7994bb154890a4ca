// Any bytes as the settings and key bindings a save holds: every five bytes are one value
// (a byte that picks the key, four of the value), read as the game reads them at start.
// Whatever the save holds, what is read is a set of settings the sheet could have made:
// every value in its range, every binding one the Keys page takes, no input bound twice;
// written back and read again, it reads the same without a word.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/PrefBackend.h"
#include "engine/Prefs.h"
#include "state/BindingRules.h"
#include "state/PlayerSettings.h"

namespace {

using state::PlayerSettings;

constexpr size_t kRecordBytes = 5;

// The settings' keys, and two that are not theirs (a key the game does not know, and one
// of its progress), which the settings must leave alone.
std::string keyOf(uint8_t pick) {
    const auto& rules = state::settingRules();
    size_t choices = rules.size() + 2;
    size_t i = pick % choices;
    if (i < rules.size()) return rules[i].key;
    return i == rules.size() ? "settings.key.jump" : "Cash";
}

bool valid(const PlayerSettings& settings) {
    std::set<int32_t> inputs;
    for (const auto& rule : state::settingRules()) {
        int32_t value = settings.get(rule.setting);
        if (value < rule.least || value > rule.most) return false;
        if (!PlayerSettings::isBinding(rule.setting)) continue;
        if (!state::BindingRules::allowed(rule.setting, value)) return false;
        if (!inputs.insert(value).second) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PrefBackend::Entries entries;
    for (size_t at = 0; at + kRecordBytes <= size; at += kRecordBytes) {
        int32_t value = 0;
        std::memcpy(&value, data + at + 1, sizeof value);
        entries[keyOf(data[at])] = value;
    }
    engine::Log log;
    int warnings = 0;
    log.addSink([&warnings](engine::LogLevel level, const std::string&) {
        if (level == engine::LogLevel::Warning) ++warnings;
    });
    engine::Prefs prefs(std::make_unique<engine::MemoryPrefBackend>(entries));
    PlayerSettings settings = PlayerSettings::load(prefs, log);
    if (!valid(settings)) __builtin_trap();
    // The save itself is left as it was: a damaged value is not lost.
    for (const auto& [key, value] : entries)
        if (prefs.GetInt(key) != value) __builtin_trap();

    settings.storeAll(prefs);
    warnings = 0;
    PlayerSettings again = PlayerSettings::load(prefs, log);
    if (!(again == settings) || warnings != 0) __builtin_trap();
    return 0;
}
