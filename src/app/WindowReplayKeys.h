#pragma once

namespace app {

// The keys of a replay played in the window: the recording gives the game its input, so
// the player's own keys steer the playback only.
struct ReplayKeys {
    bool quit = false;   // the window closed, or Esc
    bool pause = false;  // Space: pause or go on
    int faster = 0;      // + or ] less - or [: speed steps
    bool step = false;   // . or Right while paused: one frame
};

// Reads SDL's events once a frame for a replay in the window.
class WindowReplayKeys {
public:
    ReplayKeys poll();
};

}  // namespace app
