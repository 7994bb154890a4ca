/*
 * Moves the camera's field of view between the player's own and the scope's, a little each frame.
 * Update takes the zoom state from the player input, then the zoom steps asked for, then turns the
 * view towards the resulting target. Without an input or a camera it leaves the view as it is.
 */
#include "shooter/AimDownSights.h"

#include <algorithm>

#include "engine/Engine.h"
#include "shooter/PlayerInput.h"
#include "shooter/SoundMute.h"
#include "state/PlayerSettings.h"

namespace shooter {

ENGINE_REFLECT(AimDownSights) {
    r.field("normalFieldOfView", &AimDownSights::normalFieldOfView);
    r.field("scopeFieldOfView", &AimDownSights::scopeFieldOfView);
    r.field("zoomSpeed", &AimDownSights::zoomSpeed);
    r.field("view", &AimDownSights::view).field("input", &AimDownSights::input);
    r.field("zoomStep", &AimDownSights::zoomStep);
}

void AimDownSights::setZoomStep(int step) {
    zoomStep = std::clamp(step, 1, kZoomStepCount);
}

float AimDownSights::scopedFieldOfView() const {
    // With the default 15 degrees the steps give 15, 7.5 and 3.75. The step is clamped again
    // because the field is public and can be set without setZoomStep.
    return scopeFieldOfView /
           kZoomSteps[static_cast<size_t>(std::clamp(zoomStep, 1, kZoomStepCount) - 1)];
}

void AimDownSights::Awake() {
    // The player's own field of view from the level's first moment, not a turn towards it.
    normalFieldOfView = static_cast<float>(
        state::PlayerSettings::saved(engine::prefs(), state::Setting::FieldOfView));
    if (auto camera = view.lock()) camera->fieldOfView = normalFieldOfView;
}

void AimDownSights::takeZoomSteps(PlayerInput& in) {
    int asked = in.state.zoomSteps;
    // Taken off the input even when the scope is down, so steps asked for then do not pile up and
    // apply at the next zoom.
    in.state.zoomSteps = 0;
    if (asked == 0 || !scoped_) return;
    int before = zoomStep;
    setZoomStep(zoomStep + asked);
    // Already at the first or last step: nothing changed, so no click is played.
    if (zoomStep == before) return;
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot("scope_step");
}

void AimDownSights::Update() {
    SoundMute::apply(gameObject(), SoundMute::weapons());
    auto in = input.lock();
    auto camera = view.lock();
    if (!in || !camera) return;
    bool wanted = in->state.zoom;
    if (wanted != scoped_) {
        scoped_ = wanted;
        auto sources = SoundMute::sourcesOn(gameObject());
        if (!sources.empty()) sources[0]->PlayOneShot();
    }
    takeZoomSteps(*in);
    // Real time: the scope works while the game is slowed.
    float target = scoped_ ? scopedFieldOfView() : normalFieldOfView;
    float step = zoomSpeed * engine::time().unscaledDeltaTime;
    float& fov = camera->fieldOfView;
    // The min and max stop the view at the target, not past it. At 240 degrees per second, going
    // from 60 to 15 takes about 0.19 seconds.
    fov = fov < target ? std::min(fov + step, target) : std::max(fov - step, target);
}

}  // namespace shooter
