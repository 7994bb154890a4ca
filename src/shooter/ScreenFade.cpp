/*
 * Raises the overlay's alpha from 0 to full over game time: FadeOut arms the fade, Update advances
 * it, and the frame that reaches the length posts the loss and schedules the hiding of the
 * overlay.
 */
#include "shooter/ScreenFade.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "shooter/ShooterEvents.h"

namespace shooter {

ENGINE_REFLECT(ScreenFade) {
    r.field("fadeOverlay", &ScreenFade::fadeOverlay);
    r.method("HideOverlay", &ScreenFade::HideOverlay);
}

void ScreenFade::FadeOut(engine::Colour colour, double length) {
    colour_ = colour;
    length_ = length;
    elapsed_ = 0;
    fading_ = true;
    fadeOverlay->SetActive(true);
    setOpacity(0);
}

void ScreenFade::Update() {
    if (!fading_) return;
    // Game time: a frozen game holds the fade where it is.
    elapsed_ += engine::time().deltaTimeExact;
    bool complete = elapsed_ >= length_ - kCompleteTolerance;
    // Half way through, opacity 0.5 becomes alpha 128. A zero length is already complete, so it
    // never reaches the division.
    setOpacity(complete ? 1.0f : static_cast<float>(elapsed_ / length_));
    if (complete) fadeComplete();
}

void ScreenFade::fadeComplete() {
    // Left set, Update would post the loss again every frame.
    fading_ = false;
    engine::world().events().post(PlayerDown{true});
    Invoke("HideOverlay", kHideDelay);
}

void ScreenFade::HideOverlay() {
    fadeOverlay->SetActive(false);
}

void ScreenFade::setOpacity(float opacity) {
    opacity_ = opacity;
    if (auto overlay = fadeOverlay.lock())
        if (auto* image = overlay->GetComponent<engine::Image>()) {
            image->colour = colour_;
            image->colour.a = static_cast<uint8_t>(opacity * 255.0f + 0.5f);
        }
}

}  // namespace shooter
