#pragma once

#include <vector>

#include "render/FrameData.h"
#include "window/WindowInput.h"

namespace engine {
class Log;
}

namespace window {

// The player is away: the window lost the focus or was minimised. The game is suspended as
// a phone suspends an app sent to the background, by the same means as under a full-screen
// ad (its frames and sounds stop, nothing of its own changes), and a veil says so until a
// click or a controller button goes on. That click or button is the veil's, not the game's.
class WindowAway {
public:
    // Before the frame, with the frame's events; the log hears when the game stops and goes on.
    void apply(const session::WindowEvents& events, const session::PointerEvents& pointer,
               bool padButton, const engine::Log& log);
    bool away() const { return away_; }
    // The game gets no clicks or buttons this frame: it is away, or it went on just now.
    bool holdsInput() const { return away_ || wentOn_; }
    void addTo(std::vector<render::UiItem>& veil) const;

    static constexpr const char* kVeilText = "Paused: click to go on";

private:
    bool away_ = false;
    bool wentOn_ = false;
};

}  // namespace window
