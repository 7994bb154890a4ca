/*
 * Holds one process-wide settings object; a scripted run resets it, then overrides two fields.
 */
#include "kit/PlaySettings.h"

namespace kit {

PlaySettings& PlaySettings::current() {
    static PlaySettings settings;
    return settings;
}

void PlaySettings::scripted() {
    current() = PlaySettings{};
    current().npcAttack = false;
    current().slowMotionChance = 0.0f;
}

}  // namespace kit
