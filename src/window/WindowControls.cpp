#include "window/WindowControls.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/GameManager.h"
#include "render/GlWindow.h"
#include "shooter/AimDownSights.h"
#include "shooter/PlayerInput.h"
#include "shooter/WeaponRack.h"
#include "shooter/WeaponUnit.h"
#include "state/SceneNames.h"
#include "window/WindowOfferFirst.h"

namespace window {

namespace {
constexpr float kMostPitch = 85;  // degrees up or down
}  // namespace

WindowControls::WindowControls(engine::Engine& engine) : engine_(engine) {}

bool WindowControls::inLevel() const {
    return engine_.activeScene() == state::scenes::GamePlay;
}

void WindowControls::onSceneChange() {
    paused_ = false;
    aimOnResume_ = false;
    scoped_ = false;
    kitScoped_ = false;
    held_ = {};
    aimed_.reset();
    pressStartedOn_.reset();
}

void WindowControls::apply(const WindowInput& input, const render::UiFrame& ui,
                           const UiTargets& targets, const render::Letterbox& box,
                           render::GlWindow& window, bool adOnScreen) {
    windowItemPressed_.clear();
    disabledClicked_.reset();
    if (adOnScreen) {
        window.setMouseCaptured(false);
        pointerX_ = pointerY_ = -1;  // nothing of the game lights up under the card
        pointerHeld_ = false;
        pressStartedOn_.reset();
        steerPlayer(session::PlayerCommands{}, false);
        return;
    }
    const session::PlayerCommands& commands = input.commands();
    // The panel's own Resume button closes the pause as well as Esc does: the pause is
    // whatever the panel shows, read afresh every frame.
    if (auto* level = inLevel() ? engine_.first<level::GameManager>() : nullptr) {
        bool wasPaused = paused_;
        paused_ = pausePanelUp(*level);
        if (wasPaused && !paused_) aimOnResume_ = true;
    }
    takeAimOnResume(ui, targets, window);
    if (commands.pause && inLevel()) togglePause();
    handlePointer(input.pointer(), ui, targets, box, window);
    handlePad(input, ui, targets, window);
    updateCapture(input, ui, targets, window);
    steerPlayer(commands, window.mouseCaptured());
}

void WindowControls::togglePause() {
    // The level's own handlers do the pausing (panel, time scale); the window only asks,
    // and reads whether the level is paused from its pause panel, which the panel's own
    // buttons may have opened or closed.
    auto* level = engine_.first<level::GameManager>();
    if (!level) return;
    paused_ = pausePanelUp(*level);
    // An open offer's shade keeps the pause button from a click: Esc and Start do not go
    // round it either (the pause's Resume would let the level run on under the offer).
    if (!paused_ && WindowOfferFirst::offerOpen()) return;
    // Run as the pause button runs it: a fault of the handler is reported, the game goes on.
    if (paused_)
        engine_.runStep(*level, "Resume", [level] { level->Resume(); });
    else
        engine_.runStep(*level, "Pause", [level] { level->Pause(); });
    aimOnResume_ = paused_;
    paused_ = !paused_;
}

void WindowControls::takeAimOnResume(const render::UiFrame& ui, const UiTargets& targets,
                                     render::GlWindow& window) {
    // Once the pause panel has gone from the frame, the mouse aims again at once, however
    // the pause was left: no second click on the view.
    if (!aimOnResume_ || paused_) return;
    aimOnResume_ = false;
    if (window.mouseCaptured() || engine_.timeScale() <= 0 || !onlyLevelButtons(ui, targets))
        return;
    captureAim(ui, targets, window);
}

bool WindowControls::panelOverView() const {
    auto level = level::GameManager::instance.lock();
    if (!level) return false;
    for (const auto* panel : {&level->PausePanel, &level->WinPanel, &level->LosePanel})
        if (auto shown = panel->lock(); shown && shown->activeInHierarchy()) return true;
    return false;
}

bool WindowControls::pausePanelUp(const level::GameManager& level) {
    auto panel = level.PausePanel.lock();
    return panel && panel->activeInHierarchy();
}

void WindowControls::handlePointer(const session::PointerEvents& pointer, const render::UiFrame& ui,
                                   const UiTargets& targets, const render::Letterbox& box,
                                   render::GlWindow& window) {
    auto buttonOf = [&](const render::UiHitBox* hit) {
        return hit ? targets.hitBoxes[static_cast<size_t>(hit - ui.hitBoxes.data())]
                   : std::weak_ptr<engine::Button>{};
    };
    if (window.mouseCaptured()) {
        pointerHeld_ = false;
        return;
    }
    // The mouse in use hides the controller's focus frame.
    if (pointer.pressed || pointer.x != mouseSeenX_ || pointer.y != mouseSeenY_) padFocus_.hide();
    mouseSeenX_ = pointer.x;
    mouseSeenY_ = pointer.y;
    pointerX_ = pointer.x;
    pointerY_ = pointer.y;
    pointerHeld_ = pointer.held;
    if (pointer.pressed) {
        const render::UiHitBox* hit = ui.topmostAt(box.toReference(pointer.pressX, pointer.pressY));
        pressStartedOn_ = hit && hit->pressable ? buttonOf(hit) : std::weak_ptr<engine::Button>{};
        disabledPressed_ = hit && !hit->pressable ? buttonOf(hit) : std::weak_ptr<engine::Button>{};
        bool inView = box.view.contains(pointer.pressX, pointer.pressY);
        // A click on the open view (no button under it) gives the mouse to the aim.
        if (!hit && inView && inLevel() && !paused_ && engine_.timeScale() > 0)
            captureAim(ui, targets, window);
    }
    if (pointer.released) {
        const render::UiHitBox* hit =
            ui.topmostAt(box.toReference(pointer.releaseX, pointer.releaseY));
        auto started = pressStartedOn_.lock();
        pressStartedOn_.reset();
        auto disabled = disabledPressed_.lock();
        disabledPressed_.reset();
        if (hit && disabled && !hit->pressable && buttonOf(hit).lock() == disabled)
            disabledClicked_ = disabled;
        if (!hit || !started || buttonOf(hit).lock() != started) return;
        // Pressed as the runner presses: only a live button that takes presses right now.
        if (started->isLive() && started->pressable) {
            ++buttonsPressed_;
            engine_.press(*started);
        }
    }
}

void WindowControls::captureAim(const render::UiFrame& ui, const UiTargets& targets,
                                render::GlWindow& window) {
    window.setMouseCaptured(true);
    buttonsAtCapture_.clear();
    for (size_t i = 0; i < ui.hitBoxes.size(); ++i)
        if (ui.hitBoxes[i].pressable) buttonsAtCapture_.insert(targets.hitBoxes[i].lock().get());
}

bool WindowControls::onlyLevelButtons(const render::UiFrame& ui, const UiTargets& targets) const {
    // The level's own controls are all there is to press: no panel waits for an answer.
    auto* level = engine_.first<level::GameManager>();
    auto hud = level ? level->UICanvesOne.lock() : nullptr;
    if (!hud || !hud->activeInHierarchy()) return false;
    for (size_t i = 0; i < ui.hitBoxes.size() && i < targets.hitBoxes.size(); ++i) {
        auto button = targets.hitBoxes[i].lock();
        if (!ui.hitBoxes[i].pressable || !button) continue;
        const engine::GameObject* object = &button->gameObject();
        while (object && object != hud.get())
            object = object->parent();
        if (!object) return false;
    }
    return true;
}

void WindowControls::handlePad(const WindowInput& input, const render::UiFrame& ui,
                               const UiTargets& targets, render::GlWindow& window) {
    if (window.mouseCaptured()) return;  // the aim has the controller
    // In the level's own view, a stick or trigger takes the aim as a click on the open view
    // takes the mouse; elsewhere the d-pad and A work the buttons.
    if (input.commands().aimTouched && inLevel() && !paused_ && engine_.timeScale() > 0 &&
        onlyLevelButtons(ui, targets)) {
        captureAim(ui, targets, window);
        return;
    }
    const session::PlayerCommands& pad = input.commands();
    auto pressed = padFocus_.apply(pad.focusX, pad.focusY, pad.pressFocused, ui, targets);
    if (pressed.button) {
        ++buttonsPressed_;
        engine_.press(*pressed.button);
    }
    windowItemPressed_ = pressed.windowItem;
}

void WindowControls::updateCapture(const WindowInput& input, const render::UiFrame& ui,
                                   const UiTargets& targets, render::GlWindow& window) {
    if (!window.mouseCaptured()) return;
    bool release = input.commands().pause || input.events().focusLost || !inLevel() || paused_ ||
                   engine_.timeScale() <= 0;
    // A panel that comes up with buttons of its own (the win panel, an offer) frees the
    // mouse so that they can be pressed.
    for (size_t i = 0; i < ui.hitBoxes.size(); ++i)
        if (ui.hitBoxes[i].pressable && !buttonsAtCapture_.count(targets.hitBoxes[i].lock().get()))
            release = true;
    if (release) window.setMouseCaptured(false);
}

void WindowControls::setLook(const LookSettings& look) {
    look_ = look;
}

float WindowControls::pitchSign() const {
    return look_.invertY ? -1.0f : 1.0f;
}

float WindowControls::lookSensitivity() const {
    // Through the scope the view turns as much slower as it is narrower, by the share the
    // player chose of that: the mouse and the aiming stick alike.
    return look_.degreesPerPixel * viewNarrowing() * scopedShare();
}

float WindowControls::stickTurning() const {
    return viewNarrowing() * scopedShare();
}

float WindowControls::scopedShare() const {
    return scopeUp() ? look_.scopedShare : 1.0f;
}

bool WindowControls::scopeUp() const {
    auto* scope = engine_.first<shooter::AimDownSights>();
    return scope ? scope->scoped() : scoped_;
}

float WindowControls::viewNarrowing() const {
    // Through the scope the view turns as much slower as it is narrower.
    if (auto* scope = engine_.first<shooter::AimDownSights>()) {
        auto camera = scope->view.lock();
        if (camera && scope->normalFieldOfView > 0)
            return camera->fieldOfView / scope->normalFieldOfView;
    }
    return 1.0f / (scoped_ ? kScopeZoom : 1.0f);
}

void WindowControls::steerPlayer(const session::PlayerCommands& commands, bool aiming) {
    auto* player = inLevel() ? engine_.first<shooter::PlayerInput>() : nullptr;
    auto* scope = player ? engine_.first<shooter::AimDownSights>() : nullptr;
    kitScoped_ = scope && scope->scoped();
    if (!player) {
        // A level without the kit's player: the view aims itself.
        scoped_ = inLevel() && !paused_ && commands.scopeHeld && aiming;
        if (aiming)
            turnView(commands.lookX * lookSensitivity() + commands.turnX * stickTurning(),
                     (commands.lookY * lookSensitivity() + commands.turnY * stickTurning()) *
                         pitchSign());
        return;
    }
    scoped_ = false;
    kit::InputState& state = player->state;
    float sensitivity = lookSensitivity();
    float stick = stickTurning();
    // Shots and the scope belong to the aim; keys work whether or not the view holds the
    // mouse, so a weapon can be chosen while a panel is up.
    const bool scopeHeld = aiming && commands.scopeHeld;
    follow(held_.fire, aiming && (commands.fireHeld || commands.firePressed), state.fire);
    follow(held_.scope, scopeHeld, state.zoom);
    follow(held_.breath, scopeHeld && commands.breathHeld, state.holdBreath);
    follow(held_.grenade, commands.grenadeHeld, state.grenade);
    // Through the scope the wheel steps the zoom; otherwise it chooses the gun.
    session::PlayerCommands choice = commands;
    if (state.zoom) {
        state.zoomSteps += commands.wheel + commands.zoomKeys;
        choice.wheelGunSteps = 0;
    }
    if (aiming) {
        state.lookYaw += commands.lookX * sensitivity + commands.turnX * stick;
        state.lookPitch += (commands.lookY * sensitivity + commands.turnY * stick) * pitchSign();
    }
    state.reload = state.reload || commands.reload;
    chooseWeapon(choice, state);
}

void WindowControls::follow(bool& held, bool now, bool& state) {
    // A held control moves the player's state only as the player's hand changes on it: what
    // a script holds (the runner's `scope on`, `trigger hold`) holds in the window until the
    // player takes up or lets go of that control.
    if (now != held) state = now;
    held = now;
}

void WindowControls::chooseWeapon(const session::PlayerCommands& commands,
                                  kit::InputState& state) const {
    // Steps to the next gun: a key's or a bumper's, or the wheel's as bound.
    const int steps = commands.weaponSteps + commands.wheelGunSteps;
    if (commands.selectWeapon < 0 && steps == 0) return;
    auto rack = shooter::WeaponRack::instance.lock();
    if (!rack) return;
    // The guns the player carries, in rack order: key 1 is the first of them.
    std::vector<int> carried;
    for (int position = 0; position < static_cast<int>(rack->weaponOrder.size()); ++position) {
        auto* unit = rack->unitAt(position);
        if (unit && unit->haveWeapon && position != rack->grenadeWeapon)
            carried.push_back(position);
    }
    if (carried.empty()) return;
    if (commands.selectWeapon >= 0) {
        if (commands.selectWeapon < static_cast<int>(carried.size()))
            state.switchTo = carried[static_cast<size_t>(commands.selectWeapon)];
        return;
    }
    auto here = std::find(carried.begin(), carried.end(), rack->currentWeapon);
    int index = here == carried.end() ? 0 : static_cast<int>(here - carried.begin());
    int count = static_cast<int>(carried.size());
    int next = ((index + steps) % count + count) % count;
    state.switchTo = carried[static_cast<size_t>(next)];
}

void WindowControls::turnView(float dx, float dy) {
    auto* camera = engine_.first<engine::Camera>();
    if (!camera) return;
    auto object = camera->gameObject().shared_from_this();
    if (aimed_.lock() != object) {
        // Start from where the camera looks now.
        engine::Vec3 f = object->forward();
        yaw_ = object->rotation().yawDegrees();
        pitch_ = static_cast<float>(-std::asin(std::clamp(f.y, -1.0f, 1.0f)) * 180.0 / engine::kPi);
        aimed_ = object;
    }
    if (dx == 0 && dy == 0) return;
    yaw_ = std::remainder(yaw_ + dx, 360.0f);
    pitch_ = std::clamp(pitch_ + dy, -kMostPitch, kMostPitch);
    object->setRotation(engine::Quat::euler(pitch_, yaw_, 0));
}

render::ViewEffects WindowControls::viewEffects() const {
    render::ViewEffects effects;
    effects.zoom = scoped_ ? kScopeZoom : 1;
    return effects;
}

render::Overlay WindowControls::overlay(bool hasCamera) const {
    render::Overlay o;
    // Not under a panel that takes the clicks off the view (the pause, the win, the loss):
    // there is nothing to aim at through it. The time-up panel leaves the view to aim at.
    o.crosshair = hasCamera && inLevel() && !panelOverView();
    o.scope = hasCamera && (scoped_ || kitScoped_);
    return o;
}

UiPointer WindowControls::uiPointer(const render::Letterbox& box) const {
    UiPointer p;
    p.position = pointerX_ < 0 ? render::Point{-1, -1} : box.toReference(pointerX_, pointerY_);
    p.held = pointerHeld_;
    p.pressStartedOn = pressStartedOn_;
    return p;
}

}  // namespace window
