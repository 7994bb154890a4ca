#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace services {

// A mute flag kept under a preference key, shared by the sound, music and weapon-sound
// toggles. Only the value 1 is muted.
struct MuteToggle {
    static bool load(const char* key);
    static void save(const char* key, bool muted);
    // Flips the flag and saves it at once.
    static void flip(bool& muted, const char* key);
    // A toggle's pair of icons as the key stands: the off icon only while it is muted.
    static void showIcons(const char* key, const engine::Ref<engine::GameObject>& onIcon,
                          const engine::Ref<engine::GameObject>& offIcon);
};

}  // namespace services
