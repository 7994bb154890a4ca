/*
 * Loads a mute flag from preferences at start, and on each press flips it and stores it through
 * MuteToggle.
 */
#include "services/AutoSHootManager.h"

#include "services/MuteToggle.h"
#include "state/PrefKeys.h"

namespace services {

engine::Ref<AutoSHootManager> AutoSHootManager::Instance;  // named by the class table, for fault reports

ENGINE_REFLECT(AutoSHootManager) {
    r.field("Instance", &AutoSHootManager::Instance).field("isMuted", &AutoSHootManager::isMuted);
    r.method("MutePressed", &AutoSHootManager::MutePressed);
}

void AutoSHootManager::Awake() {
    // There is no check for an earlier manager: a later one simply takes over the reference.
    Instance = std::static_pointer_cast<AutoSHootManager>(shared_from_this());
}

void AutoSHootManager::Start() {
    isMuted = MuteToggle::load(state::keys::WeaponSoundMuted);
}

void AutoSHootManager::MutePressed() {
    MuteToggle::flip(isMuted, state::keys::WeaponSoundMuted);
}

}  // namespace services
