/*
 * Loads a mute flag from preferences at start, and on each press flips it and stores it through
 * MuteToggle.
 */
#include "services/MusicManager.h"

#include "services/MuteToggle.h"
#include "state/PrefKeys.h"

namespace services {

engine::Ref<MusicManager> MusicManager::Instance;  // named by the class table, for fault reports

ENGINE_REFLECT(MusicManager) {
    r.field("Instance", &MusicManager::Instance).field("isMuted", &MusicManager::isMuted);
    r.method("MutePressed", &MusicManager::MutePressed);
}

void MusicManager::Awake() {
    Instance = std::static_pointer_cast<MusicManager>(shared_from_this());
}

void MusicManager::Start() {
    // Only a stored 1 starts muted; other values start with the sounds on.
    isMuted = MuteToggle::load(state::keys::MutedMusic);
}

void MusicManager::MutePressed() {
    MuteToggle::flip(isMuted, state::keys::MutedMusic);
}

}  // namespace services
