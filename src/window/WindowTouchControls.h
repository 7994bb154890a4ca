#pragma once

#include "render/FrameData.h"
#include "window/WindowFrameGatherer.h"

namespace window {

// The level's on-screen touch controls (the two fire buttons that stand in for a finger's
// trigger) are drawn and take presses only while the player is using a touch screen: with
// the mouse, keys or a controller they are left out of the frame, whatever the level shows.
class WindowTouchControls {
public:
    static void leaveOut(render::UiFrame& ui, UiTargets& targets);
};

}  // namespace window
