/*
 * Keeps one manager alive across scene loads and holds its mute flag, the audio source and the
 * stored preference in step.
 */
#include "services/SoundManager.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/MissingReference.h"
#include "services/MuteToggle.h"
#include "state/PrefKeys.h"

namespace services {

engine::Ref<SoundManager> SoundManager::instance;  // named by the class table, for fault reports

ENGINE_REFLECT(SoundManager) {
    r.field("instance", &SoundManager::instance).field("isMuted", &SoundManager::isMuted);
    r.method("MutePressed", &SoundManager::MutePressed);
}

void SoundManager::Awake() {
    auto existing = instance.lock();
    // Only a different live manager makes this one a duplicate; its whole game object goes, not
    // just the component.
    if (existing && existing.get() != this) {
        engine::world().Destroy(gameObject());
        return;
    }
    instance = std::static_pointer_cast<SoundManager>(shared_from_this());
    engine::world().DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    isMuted = MuteToggle::load(state::keys::Muted);
    applyMute();
}

void SoundManager::MutePressed() {
    isMuted = !isMuted;
    applyMute();
    // Saving comes last, so when applyMute throws for want of an audio source, the stored flag
    // keeps its old value.
    MuteToggle::save(state::keys::Muted, isMuted);
}

void SoundManager::applyMute() {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) throw engine::MissingReference("AudioSource on " + gameObject().path());
    source->mute = isMuted;
}

}  // namespace services
