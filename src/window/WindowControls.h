#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/Math.h"
#include "kit/InputState.h"
#include "render/FrameData.h"
#include "render/UiLayout.h"
#include "window/WindowFrameGatherer.h"
#include "window/WindowInput.h"
#include "window/WindowPadFocus.h"

namespace engine {
class Engine;
class Button;
class GameObject;
}  // namespace engine

namespace level {
class GameManager;
}

namespace render {
class GlWindow;
}

namespace window {

// How the mouse and a controller's aiming stick turn the view, from the player's settings.
struct LookSettings {
    float degreesPerPixel = 0.12f;  // the mouse's
    float scopedShare = 1;          // of the scope's own slow-down, for both
    bool invertY = false;           // for both
};

// Turns mouse, keyboard and controllers into the game's own actions: clicks on buttons
// (pressed as the runner's `press` does) and a controller's menu focus, aiming and the
// scope, shots, reloads, grenades, weapon choice and the level's pause; and says what the
// view should add for them (zoom, flashes, the focus frame).
class WindowControls {
public:
    explicit WindowControls(engine::Engine& engine);

    // Before the frame runs. `ui` and `box` are what the player saw: the frame last drawn.
    // While an ad (or the veil of a suspended game) covers the screen the game gets neither
    // clicks nor shots.
    void apply(const WindowInput& input, const render::UiFrame& ui, const UiTargets& targets,
               const render::Letterbox& box, render::GlWindow& window, bool adOnScreen = false);
    void onSceneChange();
    // The controller's focus frame, over the UI just gathered.
    void addFocusFrame(render::UiFrame& ui, const UiTargets& targets) const {
        padFocus_.addTo(ui, targets);
    }

    render::ViewEffects viewEffects() const;
    render::Overlay overlay(bool hasCamera) const;
    UiPointer uiPointer(const render::Letterbox& box) const;
    bool scoped() const { return scoped_; }
    int buttonsPressed() const { return buttonsPressed_; }
    // A button clicked this frame that takes no presses now (a locked level's), if any.
    std::shared_ptr<engine::Button> disabledClicked() const { return disabledClicked_.lock(); }
    // The window's own button the controller pressed this frame (by its item's name), if any.
    const std::string& windowItemPressed() const { return windowItemPressed_; }
    void setLook(const LookSettings& look);

    static constexpr float kScopeZoom = 4;  // a scene without the kit's scope: a quarter

private:
    void handlePointer(const session::PointerEvents& pointer, const render::UiFrame& ui,
                       const UiTargets& targets, const render::Letterbox& box,
                       render::GlWindow& window);
    void updateCapture(const WindowInput& input, const render::UiFrame& ui,
                       const UiTargets& targets, render::GlWindow& window);
    void handlePad(const WindowInput& input, const render::UiFrame& ui, const UiTargets& targets,
                   render::GlWindow& window);
    void captureAim(const render::UiFrame& ui, const UiTargets& targets, render::GlWindow& window);
    bool onlyLevelButtons(const render::UiFrame& ui, const UiTargets& targets) const;
    void steerPlayer(const session::PlayerCommands& commands, bool aiming);
    static void follow(bool& held, bool now, bool& state);
    void chooseWeapon(const session::PlayerCommands& commands, kit::InputState& state) const;
    void turnView(float dx, float dy);
    float lookSensitivity() const;  // degrees per pixel of mouse travel
    float stickTurning() const;     // the share of an unscoped degree a stick's degree turns
    float scopedShare() const;      // the player's share of the scope's slow-down, when up
    float pitchSign() const;
    float viewNarrowing() const;
    bool scopeUp() const;
    void togglePause();
    void takeAimOnResume(const render::UiFrame& ui, const UiTargets& targets,
                         render::GlWindow& window);
    static bool pausePanelUp(const level::GameManager& level);
    bool panelOverView() const;  // the pause, win or loss panel takes the clicks off the view
    bool inLevel() const;

    engine::Engine& engine_;
    float pointerX_ = -1, pointerY_ = -1;
    bool pointerHeld_ = false;
    std::weak_ptr<engine::Button> pressStartedOn_;
    std::weak_ptr<engine::Button> disabledPressed_;  // the click began on a button closed now
    std::weak_ptr<engine::Button> disabledClicked_;
    std::set<const engine::Button*> buttonsAtCapture_;
    bool paused_ = false;
    bool aimOnResume_ = false;  // the pause has just ended: the aim takes the mouse back
    bool scoped_ = false;       // the view's own scope, in a scene without the kit's
    bool kitScoped_ = false;    // the kit's scope is up
    // What the player's own hands held on the kit's controls last frame.
    struct Held {
        bool fire = false, scope = false, breath = false, grenade = false;
    };
    Held held_;
    LookSettings look_;
    int buttonsPressed_ = 0;
    WindowPadFocus padFocus_;
    std::string windowItemPressed_;
    float mouseSeenX_ = -1, mouseSeenY_ = -1;  // where the mouse was last seen, covered or not
    // The view's own aim while no kit part turns the player.
    std::weak_ptr<engine::GameObject> aimed_;
    float yaw_ = 0, pitch_ = 0;
};

}  // namespace window
