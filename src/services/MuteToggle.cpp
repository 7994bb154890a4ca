/*
 * Reads and writes mute flags as the integers 1 and 0 in the engine's preferences.
 */
#include "services/MuteToggle.h"

#include "engine/Engine.h"

namespace services {

bool MuteToggle::load(const char* key) {
    return engine::prefs().GetInt(key) == 1;
}

void MuteToggle::save(const char* key, bool muted) {
    engine::prefs().SetInt(key, muted ? 1 : 0);
}

void MuteToggle::flip(bool& muted, const char* key) {
    muted = !muted;
    save(key, muted);
}

void MuteToggle::showIcons(const char* key, const engine::Ref<engine::GameObject>& onIcon,
                           const engine::Ref<engine::GameObject>& offIcon) {
    // Reads the stored key, not a toggle's own field, so a press has to be saved before the icons
    // are refreshed.
    bool muted = load(key);
    onIcon->SetActive(!muted);
    offIcon->SetActive(muted);
}

}  // namespace services
