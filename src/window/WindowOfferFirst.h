#pragma once

#include "render/FrameData.h"
#include "window/WindowFrameGatherer.h"

namespace window {

// A health offer that opens over the win panel (a soldier's shot after the last kill) has
// the screen while it is open: it froze the game to ask, and its answer still counts (the
// win's stars wait for game time, and the level runs on behind the panel), so the panel is
// left out of the frame beneath it rather than showing cut round the offer's card, and is
// drawn and pressed again as it was once the offer closes.
class WindowOfferFirst {
public:
    // A health or grenade offer is open over the level.
    static bool offerOpen();
    static void leaveOutUnder(render::UiFrame& ui, UiTargets& targets);
};

}  // namespace window
