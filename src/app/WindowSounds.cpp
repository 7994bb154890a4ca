/*
 * Plays a reload sound for each ReloadStarted event, reading the mute preference at that moment so
 * a changed setting applies at once.
 */
#include "app/WindowSounds.h"

#include "engine/Engine.h"
#include "render/SdlAudio.h"
#include "shooter/ShooterEvents.h"
#include "state/PrefKeys.h"

namespace app {

namespace {
bool weaponSoundsMuted() {
    return engine::prefs().GetInt(state::keys::WeaponSoundMuted) == 1;
}
}  // namespace

void WindowSounds::subscribe(engine::EventChannel& events, render::SdlAudio& audio) {
    audio_ = &audio;
    subscriptions_.push_back(events.subscribe<shooter::ReloadStarted>([this](const auto&) {
        if (!weaponSoundsMuted()) audio_->playOwn("reload", render::SoundBus::Effects);
    }));
}

// Subscriptions are dropped before the pointer is cleared, because the handler uses audio_ without
// a null check.
void WindowSounds::unsubscribe() {
    subscriptions_.clear();
    audio_ = nullptr;
}

}  // namespace app
