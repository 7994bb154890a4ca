/*
 * Plays a reload sound for each ReloadStarted event and a step for each footfall near enough to
 * the ear. Both go through the mixer handed to subscribe(), so footfalls() does nothing before
 * that call or after unsubscribe().
 */
#include "window/WindowSounds.h"

#include "audio/SdlAudio.h"
#include "engine/Engine.h"
#include "shooter/ShooterEvents.h"
#include "shooter/SoundMute.h"
#include "state/PrefKeys.h"

namespace window {

namespace {
bool weaponSoundsMuted() {
    return engine::prefs().GetInt(state::keys::WeaponSoundMuted) == 1;
}

constexpr float kStepGain = 0.8f;

const char* stepOn(render::Surface ground) {
    switch (ground) {
        case render::Surface::Sand:
            return "step_sand";
        case render::Surface::Snow:
            return "step_snow";
        case render::Surface::Grass:
            return "step_grass";
        case render::Surface::Wood:
            return "step_wood";
        case render::Surface::Metal:
            return "step_metal";
        default:
            return "step";
    }
}
}  // namespace

void WindowSounds::subscribe(engine::EventChannel& events, audio::SdlAudio& audio) {
    audio_ = &audio;
    subscriptions_.push_back(events.subscribe<shooter::ReloadStarted>([this](const auto&) {
        // The preference is read at each reload, so a change to it counts from the next one.
        if (!weaponSoundsMuted()) audio_->playOwn("reload", audio::SoundBus::Effects);
    }));
}

void WindowSounds::footfalls(const std::vector<engine::Vec3>& where, render::Surface ground,
                             const engine::Vec3& ear) {
    if (!audio_ || where.empty() || shooter::SoundMute::world()) return;
    for (const engine::Vec3& at : where) {
        // Gain falls with the square of nearness: at 30 of the 60 metres, near is 0.5 and the gain
        // 0.8 * 0.25 = 0.2.
        float near = 1 - (at - ear).length() / kFootstepRange;
        if (near <= 0) continue;
        audio_->playAt(stepOn(ground), audio::SoundBus::Effects, at, kStepGain * near * near);
        ++footfallsHeard_;
    }
}

void WindowSounds::unsubscribe() {
    // The reload handler uses audio_ without a null check, so its subscription goes before the
    // pointer does.
    subscriptions_.clear();
    audio_ = nullptr;
}

}  // namespace window
