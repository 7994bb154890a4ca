#pragma once

#include <string>

namespace window {

// A replay played in the window: the recording gives the game its input, so the player's
// own keys steer the playback only. Space pauses and goes on, + and - (or ] and [) step
// the speed from 0.25x to 4x, . or Right runs one frame while paused, Esc ends.
class WindowReplayControls {
public:
    // Reads SDL's events; whether a frame of the recording runs in this pass.
    bool poll();
    bool quitAsked() const { return quit_; }
    bool changed() const { return changed_; }  // the speed or the pause, in this pass
    double speed() const;
    std::string title() const;  // for the window: the speed, and the pause

private:
    static constexpr int kSlowestStep = -2, kFastestStep = 2;  // 2 to these powers

    int speedStep_ = 0;
    bool paused_ = false;
    bool quit_ = false;
    bool changed_ = false;
};

}  // namespace window
