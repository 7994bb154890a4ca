/*
 * Turns the frame's finger events into player commands and adds the window's touch buttons to the
 * drawn frame. A finger gets its role from the place where it goes down and keeps it until it
 * lifts, however far it slides. Presses, drags and zoom steps enter the commands as their events
 * are handled, while held states are worked out afterwards from the fingers still down. The finger
 * table, the scope toggle and the pinch spread last from frame to frame, until play is interrupted
 * or the scene changes.
 */
#include "window/WindowTouchControls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "level/GameManager.h"
#include "shooter/AimDownSights.h"
#include "window/WindowLeaveOut.h"

namespace window {

namespace {

const render::Rgba kFace{0.19f, 0.31f, 0.50f, 0.85f};  // the level's own button blue
const render::Rgba kLit{1.0f, 0.82f, 0.25f, 1};
const render::Rgba kInk{1, 1, 1, 1};
constexpr int kCaptionSize = 22;

// The level's fire buttons, where it has them.
std::vector<const engine::GameObject*> levelFireButtons() {
    std::vector<const engine::GameObject*> found;
    auto level = level::GameManager::instance.lock();
    if (!level) return found;
    // The shared pointers are let go again here, so the raw pointers last only as long as the
    // level keeps its objects. Both users therefore fetch a new list each time.
    for (const auto* ref : {&level->FireOne, &level->FireTwo})
        if (auto object = ref->lock()) found.push_back(object.get());
    return found;
}

render::UiItem button(const char* name, const render::Rect& rect, const char* caption, bool lit) {
    render::UiItem item =
        render::UiItem::label(name, rect, caption, kCaptionSize,
                              lit ? render::Rgba{0, 0, 0, 1} : kInk, render::TextAlign::Centre);
    item.hasImage = true;
    item.sprite = "button";
    item.imageColour = lit ? kLit : kFace;
    item.button = lit ? render::ButtonLook::Pressed : render::ButtonLook::Normal;
    return item;
}

}  // namespace

// The window's own controls are tested before the level's UI, so they win where the two overlap.
// Zoom and Steady take fingers only while the scope is up: reference point (100, 640) is the
// slider then, and otherwise falls through to whatever lies beneath.
WindowTouchControls::Role WindowTouchControls::roleAt(float x, float y, const render::UiFrame& ui,
                                                      const UiTargets& targets,
                                                      const render::Letterbox& box) const {
    const render::Point at = box.toReference(x, y);
    if (scopeOn_ && kZoom.contains(at.x, at.y)) return Role::Zoom;
    if (scopeOn_ && kSteady.contains(at.x, at.y)) return Role::Steady;
    if (kScope.contains(at.x, at.y)) return Role::Scope;
    if (kReload.contains(at.x, at.y)) return Role::Reload;
    if (kGrenade.contains(at.x, at.y)) return Role::Grenade;
    if (const render::UiHitBox* hit = ui.topmostAt(at)) {
        // The level's fire buttons fire while a finger holds them; its other buttons take
        // the finger as a click (SDL's mouse copy of it).
        size_t index = static_cast<size_t>(hit - ui.hitBoxes.data());
        // Relies on the targets standing in the same order as the frame's hit boxes. A missing or
        // expired target gives null, and the finger then counts as an ordinary UI touch.
        auto pressed = index < targets.hitBoxes.size() ? targets.hitBoxes[index].lock() : nullptr;
        if (pressed && WindowLeaveOut::under(&pressed->gameObject(), levelFireButtons()))
            return Role::Fire;
        return Role::Ui;
    }
    // A finger on the bars beside the view gets the Ui role, which asks for nothing, so it can't
    // turn the aim.
    return box.view.contains(x, y) ? Role::Look : Role::Ui;
}

void WindowTouchControls::take(WindowInput& input, const render::UiFrame& ui,
                               const UiTargets& targets, const render::Letterbox& box, bool aims,
                               int zoomStep) {
    session::PlayerCommands& commands = input.touchCommands();
    // A finger still resting on the screen after this has no entry, so its moves and its lift are
    // ignored until it goes down again.
    if (!aims || !input.lastInputTouch()) {
        // A panel, a pause or the mouse took over: the fingers down start afresh later.
        fingers_.clear();
        scopeOn_ = grenadeTapped_ = false;
        return;
    }
    grenadeTapped_ = false;
    zoomStep_ = zoomStep;
    for (const FingerEvent& event : input.fingers()) {
        switch (event.kind) {
            case FingerEvent::Kind::Down:
                fingerDown(event, roleAt(event.x, event.y, ui, targets, box), commands);
                // The slider answers the touch itself, without waiting for a first move.
                if (fingers_[event.finger].role == Role::Zoom) zoomTo(event, box, commands);
                break;
            case FingerEvent::Kind::Move:
                fingerMoved(event, box, commands);
                break;
            case FingerEvent::Kind::Up:
                fingerUp(event);
                break;
        }
    }
    // A grenade finger that lifted this frame is already out of the table, so the tap flag has to
    // stand in for it.
    bool fire = false, grenade = grenadeTapped_, steady = false;
    for (const auto& [id, finger] : fingers_) {
        fire = fire || finger.role == Role::Fire;
        grenade = grenade || finger.role == Role::Grenade;
        steady = steady || finger.role == Role::Steady;
    }
    // Held states are or-ed in, so a hold already in the commands is kept. A finger that stays on
    // Steady after the scope goes down no longer holds the breath.
    commands.fireHeld = commands.fireHeld || fire;
    commands.grenadeHeld = commands.grenadeHeld || grenade;
    commands.scopeHeld = commands.scopeHeld || scopeOn_;
    commands.breathHeld = commands.breathHeld || (steady && scopeOn_);
}

void WindowTouchControls::fingerDown(const FingerEvent& event, Role role,
                                     session::PlayerCommands& commands) {
    fingers_[event.finger] = {role, event.x, event.y};
    switch (role) {
        case Role::Fire:
            commands.firePressed = true;  // a tap shorter than a frame still shoots
            break;
        case Role::Scope:
            // The scope toggles on the press and lifting the finger changes nothing, so it stays
            // up until the next tap.
            scopeOn_ = !scopeOn_;
            break;
        case Role::Reload:
            commands.reload = true;
            break;
        case Role::Look:
            // The new finger is already in the table and counts here. A third finger leaves the
            // pinch's starting spread alone.
            if (lookingFingers() == 2) pinchFrom_ = pinchSpread();
            break;
        default:
            break;
    }
}

void WindowTouchControls::zoomTo(const FingerEvent& event, const render::Letterbox& box,
                                 session::PlayerCommands& commands) {
    // The slider asks for the step under the finger: as many steps as it is from the one
    // the scope is at (or was asked for earlier in the frame).
    const int asked = zoomStepAt(box.toReference(event.x, event.y).x);
    // With the scope at step 1 and the finger on step 3 this adds 2; another event on step 3 in
    // the same frame adds 0, because the step asked for is remembered.
    commands.zoomKeys += asked - zoomStep_;
    zoomStep_ = asked;
}

void WindowTouchControls::fingerMoved(const FingerEvent& event, const render::Letterbox& box,
                                      session::PlayerCommands& commands) {
    auto it = fingers_.find(event.finger);
    if (it == fingers_.end()) return;
    Finger& finger = it->second;
    const float dx = event.x - finger.x, dy = event.y - finger.y;
    // Stored before the role is looked at, because pinchSpread() reads this same entry and needs
    // the new position.
    finger.x = event.x, finger.y = event.y;
    if (finger.role == Role::Zoom) {
        zoomTo(event, box, commands);
        return;
    }
    if (finger.role != Role::Look) return;
    if (lookingFingers() >= 2) {
        // Two fingers on the view pinch the zoom: spread apart narrows it, together widens.
        const float spread = pinchSpread();
        // Two fingers at one point leave a starting spread of zero, which any movement would
        // exceed, so the current spread becomes the start instead.
        if (pinchFrom_ <= 0) pinchFrom_ = spread;
        // From a spread of 100 pixels, going above 130 steps in and falling below about 77 steps
        // out. The start then moves to the new spread, so one event gives at most one step, even
        // for a jump from 100 to 300.
        if (spread > pinchFrom_ * kPinchStep) ++commands.zoomKeys, pinchFrom_ = spread;
        if (spread * kPinchStep < pinchFrom_) --commands.zoomKeys, pinchFrom_ = spread;
        return;
    }
    // A finger drags the aim as far as the mouse would have moved.
    commands.lookX += dx;
    commands.lookY += dy;
}

void WindowTouchControls::fingerUp(const FingerEvent& event) {
    auto it = fingers_.find(event.finger);
    if (it == fingers_.end()) return;
    if (it->second.role == Role::Grenade) grenadeTapped_ = true;  // held until this frame ends
    fingers_.erase(it);
    if (lookingFingers() < 2) pinchFrom_ = 0;
}

int WindowTouchControls::lookingFingers() const {
    return static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(), [](const auto& f) {
        return f.second.role == Role::Look;
    }));
}

// With more than two looking fingers, the two with the lowest ids are measured, as the map is
// ordered by id. Pixels will do, since only the ratio between spreads matters.
float WindowTouchControls::pinchSpread() const {
    std::vector<const Finger*> looking;
    for (const auto& [id, finger] : fingers_)
        if (finger.role == Role::Look) looking.push_back(&finger);
    if (looking.size() < 2) return 0;
    return std::hypot(looking[0]->x - looking[1]->x, looking[0]->y - looking[1]->y);
}

int WindowTouchControls::zoomStepAt(float referenceX) {
    // Clamped because a finger keeps the slider after sliding off its ends. If there were 5 steps,
    // x 190 would give a share of 0.5, then 2.5 cut to 2, so step 3. The min keeps the right edge,
    // share 1, on the last step.
    const float share = std::clamp((referenceX - kZoom.x) / kZoom.w, 0.0f, 1.0f);
    const int steps = shooter::AimDownSights::kZoomStepCount;
    return 1 + std::min(steps - 1, static_cast<int>(share * static_cast<float>(steps)));
}

void WindowTouchControls::onSceneChange() {
    fingers_.clear();
    scopeOn_ = grenadeTapped_ = false;
    pinchFrom_ = 0;
}

void WindowTouchControls::addTo(render::UiFrame& ui, bool aims, bool scoped, int zoomStep) const {
    if (!aims) return;
    ui.items.push_back(button("touch/scope", kScope, "Scope", scoped));
    ui.items.push_back(button("touch/reload", kReload, "Reload", false));
    // Round the level's own grenade count, which shows through.
    render::UiItem grenade = button("touch/grenade", kGrenade, "", false);
    grenade.hasImage = true;
    grenade.outline = 4;
    ui.items.push_back(grenade);
    if (!scoped) return;
    // Lit from the finger table as the last take() left it.
    const bool steadied = std::any_of(fingers_.begin(), fingers_.end(), [](const auto& finger) {
        return finger.second.role == Role::Steady;
    });
    ui.items.push_back(button("touch/steady", kSteady, "Steady", steadied));
    render::UiItem zoom;
    zoom.name = "touch/zoom";
    zoom.rect = kZoom;
    zoom.hasSlider = true;
    zoom.hasImage = true;
    zoom.imageColour = kLit;
    const int steps = shooter::AimDownSights::kZoomStepCount;
    // The fill reaches the right end of the step's own stretch of the slider: step 1 of 5 would
    // fill a fifth, and the last step fills it all.
    zoom.sliderFraction =
        static_cast<float>(std::clamp(zoomStep, 1, steps)) / static_cast<float>(steps);
    ui.items.push_back(zoom);
    ui.items.push_back(render::UiItem::label("touch/zoom-caption", kZoom, "Zoom", kCaptionSize,
                                             kInk, render::TextAlign::Centre));
}

void WindowTouchControls::leaveOut(render::UiFrame& ui, UiTargets& targets) {
    WindowLeaveOut::within(ui, targets, levelFireButtons());
}

}  // namespace window
