#include "services/AutoSHootManager.h"

#include "engine/Engine.h"
#include "state/PrefKeys.h"

namespace services {

// Named, so that a missing one is reported by its name.
engine::Ref<AutoSHootManager> AutoSHootManager::Instance = [] {
    engine::Ref<AutoSHootManager> ref;
    ref.setName("AutoSHootManager.Instance");
    return ref;
}();

ENGINE_REFLECT(AutoSHootManager) {
    r.field("Instance", &AutoSHootManager::Instance).field("isMuted", &AutoSHootManager::isMuted);
    r.method("MutePressed", &AutoSHootManager::MutePressed);
}

void AutoSHootManager::Awake() {
    Instance = std::static_pointer_cast<AutoSHootManager>(shared_from_this());
}

void AutoSHootManager::Start() {
    isMuted = engine::prefs().GetInt(state::keys::WeaponSoundMuted) == 1;
}

void AutoSHootManager::MutePressed() {
    isMuted = !isMuted;
    engine::prefs().SetInt(state::keys::WeaponSoundMuted, isMuted ? 1 : 0);
}

}  // namespace services
