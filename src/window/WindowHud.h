#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/EventChannel.h"
#include "engine/Math.h"
#include "render/FrameData.h"
#include "window/WindowBindings.h"

namespace engine {
class Engine;
}

namespace window {

// The window's additions to the level's HUD, beside the game's own labels and never over
// them: the gun in hand with its rounds (in the magazine and in reserve) and a reload bar,
// the level number and the kills towards its target, a marker pointing to whoever hurt
// the player, through the scope the distance to what the reticle rests on and the breath,
// over each soldier who is becoming aware of the player a marker filling towards his alert
// (and a short-lived one as he is alerted), and over the drone its name and that it is not
// on the objective. It reads the game once a frame and changes nothing in it.
class WindowHud {
public:
    void subscribe(engine::EventChannel& events);
    void unsubscribe();
    void onSceneChange();
    // The hint names the keys the player has bound.
    void setBindings(const WindowBindings& bindings) { bindings_ = bindings; }
    void afterFrame(engine::Engine& engine, float realDelta);
    // Adds this frame's items to the UI, each named for the layout.
    void addTo(engine::Engine& engine, render::UiFrame& ui) const;

    static constexpr float kHurtMarkerSeconds = 1.5f;
    static constexpr float kHintSeconds = 10;         // how long the first-play hint stays up
    static constexpr double kAlertMarkSeconds = 2.5;  // the alert's mark over a soldier
    static constexpr float kHintLine = 28;            // a line of the hint, in reference pixels
    static constexpr float kPlayHintTop = 500;        // low in the view, clear of the HUD
    static constexpr float kPauseHintTop = 165;       // under the pause panel's title

private:
    struct Point {
        float x, y;
    };
    // The level, the count and the goal, from the top left of where they go.
    void addObjective(engine::Engine& engine, render::UiFrame& ui, Point at) const;
    // The gun and its rounds, right-aligned from `left`; a reload's bar if it is asked for.
    void addWeapon(engine::Engine& engine, render::UiFrame& ui, float left, bool withReload) const;
    void addHurtMarker(engine::Engine& engine, render::UiFrame& ui) const;
    void addScope(engine::Engine& engine, render::UiFrame& ui) const;
    void addHint(render::UiFrame& ui, float top) const;
    void addAwareness(engine::Engine& engine, render::UiFrame& ui) const;

    engine::Vec3 hurtFrom_;  // level, towards the last blow's source
    float hurtAge_ = kHurtMarkerSeconds;
    bool hintChecked_ = false;  // the store was asked whether the hint has been seen
    bool hintDue_ = false;
    float hintShownFor_ = 0;
    int32_t reloadWeapon_ = -1;  // the gun whose reload the bar shows, from when, how long
    double reloadFrom_ = 0;
    float reloadLength_ = 0;
    std::vector<engine::Subscription> subscriptions_;
    WindowBindings bindings_;
};

}  // namespace window
