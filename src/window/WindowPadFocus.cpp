#include "window/WindowPadFocus.h"

#include <cmath>
#include <limits>

#include "engine/Button.h"
#include "render/UiLayout.h"

namespace window {

namespace {
// Beside the way asked for counts this much more than along it: the focus goes to the
// button in line before a nearer one off to the side. A button more aside than along the
// way is not that way at all.
constexpr float kAsideWeight = 2;
}  // namespace

int WindowPadFocus::focusedIndex(const render::UiFrame& ui, const UiTargets& targets) const {
    auto button = focused_.lock();
    for (size_t i = 0; i < ui.hitBoxes.size() && i < targets.hitBoxes.size(); ++i) {
        auto target = targets.hitBoxes[i].lock();
        if (button ? target == button
                   : !target && !focusedWindowItem_.empty() && ui.hitBoxes[i].pressable &&
                         ui.hitBoxes[i].item < ui.items.size() &&
                         ui.items[ui.hitBoxes[i].item].name == focusedWindowItem_)
            return static_cast<int>(i);
    }
    return -1;
}

void WindowPadFocus::focusOn(int box, const render::UiFrame& ui, const UiTargets& targets) {
    focused_.reset();
    focusedWindowItem_.clear();
    if (box < 0) return;
    focused_ = targets.hitBoxes[static_cast<size_t>(box)];
    // A box that stands for no button of the game is the window's own.
    size_t item = ui.hitBoxes[static_cast<size_t>(box)].item;
    if (!focused_.lock() && item < ui.items.size()) focusedWindowItem_ = ui.items[item].name;
}

bool WindowPadFocus::reachable(const render::UiFrame& ui, size_t box) {
    // A button that takes presses and is not covered by another at its centre, as a click
    // there would find it.
    const render::UiHitBox& hit = ui.hitBoxes[box];
    return hit.pressable &&
           ui.topmostAt({hit.rect.centreX(), hit.rect.centreY()}) == &ui.hitBoxes[box];
}

int WindowPadFocus::first(const render::UiFrame& ui) {
    // The button nearest the middle of the screen: where a screen's main choice sits.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < ui.hitBoxes.size(); ++i) {
        if (!reachable(ui, i)) continue;
        const render::Rect& r = ui.hitBoxes[i].rect;
        float distance = std::hypot(r.centreX() - render::kReferenceWidth / 2,
                                    r.centreY() - render::kReferenceHeight / 2);
        if (distance < bestDistance) bestDistance = distance, best = static_cast<int>(i);
    }
    return best;
}

int WindowPadFocus::nearestToward(const render::UiFrame& ui, size_t from, int dx, int dy) {
    const render::Rect& start = ui.hitBoxes[from].rect;
    const float sx = start.centreX(), sy = start.centreY();
    const float wayX = static_cast<float>(dx > 0) - static_cast<float>(dx < 0);
    const float wayY = dx != 0 ? 0 : static_cast<float>(dy > 0) - static_cast<float>(dy < 0);
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < ui.hitBoxes.size(); ++i) {
        if (i == from || !reachable(ui, i)) continue;
        const render::Rect& r = ui.hitBoxes[i].rect;
        const float x = r.centreX() - sx, y = r.centreY() - sy;
        const float along = x * wayX + y * wayY;
        const float aside = std::fabs(x * wayY - y * wayX);
        if (along < 1 || aside > along) continue;  // not that way, or more aside than that way
        const float score = along + kAsideWeight * aside;
        if (score < bestScore) bestScore = score, best = static_cast<int>(i);
    }
    return best;
}

WindowPadFocus::Pressed WindowPadFocus::apply(int dx, int dy, bool press, const render::UiFrame& ui,
                                              const UiTargets& targets) {
    int here = focusedIndex(ui, targets);
    if (here >= 0 && !reachable(ui, static_cast<size_t>(here))) here = -1;
    const bool moved = dx != 0 || dy != 0;
    // While the frame is hidden, the first press only shows where the focus is: A never
    // presses a button the player cannot see in focus.
    const bool seen = shown_ && here >= 0;
    if (moved || press) shown_ = true;
    if (!shown_) return {};
    // Once the d-pad has been used, each new screen starts with a button in focus.
    if (here < 0)
        here = first(ui);
    else if (moved && seen)
        if (int next = nearestToward(ui, static_cast<size_t>(here), dx, dy); next >= 0) here = next;
    focusOn(here, ui, targets);
    if (!press || !seen || here < 0) return {};
    if (!focusedWindowItem_.empty()) return {nullptr, focusedWindowItem_};
    auto button = focused_.lock();
    if (button && button->isLive() && button->pressable) return {button, {}};
    return {};
}

void WindowPadFocus::addTo(render::UiFrame& ui, const UiTargets& targets) const {
    if (!shown_) return;
    int here = focusedIndex(ui, targets);
    if (here < 0) return;
    ui.items.push_back(frameAround(ui.hitBoxes[static_cast<size_t>(here)].rect));
}

render::UiItem WindowPadFocus::frameAround(const render::Rect& r) {
    render::UiItem frame;
    frame.name = "pad/focus";
    const float out = kFrameGap + kFrameWidth;
    frame.rect = {r.x - out, r.y - out, r.w + 2 * out, r.h + 2 * out};
    frame.hasImage = true;
    frame.imageColour = kFrameColour;
    frame.outline = kFrameWidth;
    return frame;
}

}  // namespace window
