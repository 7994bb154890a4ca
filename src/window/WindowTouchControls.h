#pragma once

#include <cstdint>
#include <map>

#include "render/FrameData.h"
#include "render/UiLayout.h"
#include "window/WindowFrameGatherer.h"
#include "window/WindowInput.h"

namespace window {

// The controls of a touch screen, as a phone game has them. The level's own two fire buttons
// (which stand in for a finger's trigger) and the window's scope, reload and grenade buttons,
// with a zoom slider and a button that holds the breath while the scope is up, are drawn and take
// fingers only while the player is using a touch screen; with the mouse, keys or a controller they
// are left out of the frame, whatever the level shows. A finger on the open view drags the aim; two
// pinch the zoom. What the fingers ask for becomes the frame's player commands, so that a recording
// carries it as it carries the mouse's.
class WindowTouchControls {
public:
    // Each control's place, in reference units.
    static constexpr render::Rect kScope{990, 580, 100, 100};
    static constexpr render::Rect kReload{1150, 290, 90, 90};
    static constexpr render::Rect kGrenade{905, 600, 80, 80};  // round the level's grenade count
    static constexpr render::Rect kZoom{30, 610, 320, 70};     // right: the most magnified
    static constexpr render::Rect kSteady{30, 490, 160, 100};  // the breath held while pressed
    static constexpr float kPinchStep = 1.3f;  // the fingers' spread that steps the zoom once

    // Reads the frame's fingers into the player's commands, before the frame is recorded.
    // `aims`: the view is the player's to aim now (in the level, no panel up, not paused);
    // `zoomStep`: the scope's zoom step now (1 the widest).
    void take(WindowInput& input, const render::UiFrame& ui, const UiTargets& targets,
              const render::Letterbox& box, bool aims, int zoomStep);
    // The window's own controls, drawn over the level's while they work.
    void addTo(render::UiFrame& ui, bool aims, bool scoped, int zoomStep) const;
    void onSceneChange();
    bool scopeOn() const { return scopeOn_; }

    // The level's touch controls left out of the frame (the mouse, keys or a controller in use).
    static void leaveOut(render::UiFrame& ui, UiTargets& targets);

private:
    enum class Role { Ui, Look, Fire, Scope, Reload, Grenade, Zoom, Steady };
    struct Finger {
        Role role = Role::Ui;
        float x = 0, y = 0;  // where it was last seen, in window pixels
    };

    Role roleAt(float x, float y, const render::UiFrame& ui, const UiTargets& targets,
                const render::Letterbox& box) const;
    void fingerDown(const FingerEvent& event, Role role, session::PlayerCommands& commands);
    void fingerMoved(const FingerEvent& event, const render::Letterbox& box,
                     session::PlayerCommands& commands);
    void zoomTo(const FingerEvent& event, const render::Letterbox& box,
                session::PlayerCommands& commands);
    void fingerUp(const FingerEvent& event);
    int lookingFingers() const;
    float pinchSpread() const;
    static int zoomStepAt(float referenceX);

    std::map<int64_t, Finger> fingers_;
    bool scopeOn_ = false;
    bool grenadeTapped_ = false;  // down and up in one frame: held for it, thrown in the next
    float pinchFrom_ = 0;         // the two fingers' spread when the last zoom step was taken
    int zoomStep_ = 1;            // the scope's step, with what the frame has asked already
};

}  // namespace window
