#include "services/MusicManager.h"

#include "services/MuteToggle.h"
#include "state/PrefKeys.h"

namespace services {

// Named, so that a missing one is reported by its name.
engine::Ref<MusicManager> MusicManager::Instance = [] {
    engine::Ref<MusicManager> ref;
    ref.setName("MusicManager.Instance");
    return ref;
}();

ENGINE_REFLECT(MusicManager) {
    r.field("Instance", &MusicManager::Instance).field("isMuted", &MusicManager::isMuted);
    r.method("MutePressed", &MusicManager::MutePressed);
}

void MusicManager::Awake() {
    Instance = std::static_pointer_cast<MusicManager>(shared_from_this());
}

void MusicManager::Start() {
    isMuted = MuteToggle::load(state::keys::MutedMusic);
}

void MusicManager::MutePressed() {
    MuteToggle::flip(isMuted, state::keys::MutedMusic);
}

}  // namespace services
