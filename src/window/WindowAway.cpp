/*
 * Suspends play when the window loses focus or is minimised, and resumes it on a click or
 * controller button. The state changes once a frame from that frame's events, and the veil is
 * drawn from the state alone.
 */
#include "window/WindowAway.h"

#include "engine/Log.h"
#include "render/UiLayout.h"

namespace window {

namespace {
constexpr render::Rgba kShade{0.02f, 0.03f, 0.05f, 0.72f};
constexpr render::Rgba kInk{1, 1, 1, 1};
constexpr int kTextSize = 40;
}  // namespace

void WindowAway::apply(const session::WindowEvents& events, const session::PointerEvents& pointer,
                       bool padButton, const engine::Log& log) {
    // Holds for a single frame: it keeps the resuming click from the game, and the next call
    // clears it.
    wentOn_ = false;
    if (events.focusLost || events.minimised) {
        // What the player did in the frame that sent the game away was not meant for the veil.
        if (!away_)
            log.info(events.minimised ? "Paused: the window was minimised"
                                      : "Paused: the window lost the focus");
        away_ = true;
        // Leaving before the click test means a press in this same frame cannot lift the veil.
        return;
    }
    if (away_ && (pointer.pressed || padButton)) {
        away_ = false;
        wentOn_ = true;
        log.info("Going on after the pause");
    }
}

void WindowAway::addTo(std::vector<render::UiItem>& veil) const {
    if (!away_) return;
    render::UiItem shade;
    shade.name = "away/veil";
    shade.rect = {0, 0, render::kReferenceWidth, render::kReferenceHeight};
    shade.hasImage = true;
    shade.imageColour = kShade;
    veil.push_back(shade);
    render::UiItem words;
    words.name = "away/text";
    // Starting 40 above the middle and 80 high, the band is centred vertically.
    words.rect = {0, render::kReferenceHeight / 2 - 40, render::kReferenceWidth, 80};
    words.hasText = true;
    words.text = kVeilText;
    words.fontSize = kTextSize;
    words.textColour = kInk;
    veil.push_back(words);
}

}  // namespace window
