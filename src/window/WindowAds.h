#pragma once

#include <string>

#include "render/AdLayout.h"
#include "render/UiLayout.h"
#include "window/WindowInput.h"

namespace session {
class GameApp;
}

namespace platform {
class StandIns;
}

namespace window {

// The ads in the window: copies what the ad networks have on screen for the frame to draw,
// runs a rewarded ad's countdown, and lets the player close a full-screen ad with its close
// control. While the card is up it takes the clicks; the game beneath gets none.
class WindowAds {
public:
    explicit WindowAds(session::GameApp& app);
    // Which of the video network's placements pays, for its pacing: before the game starts.
    static void tellPacing(platform::StandIns& standIns);

    // Before the frame runs. `shown` is the frame last drawn: what the player saw.
    void apply(const session::PointerEvents& pointer, const render::AdFrame& shown,
               const render::Letterbox& box);
    // After the frame: what is on screen now.
    render::AdFrame frame() const;
    // Whether a full-screen ad is on screen.
    bool cardUp() const;
    int closesClicked() const { return closesClicked_; }

private:
    void closeCard();
    static std::string rewardedVideoPlacement();

    static constexpr double kNoticeSeconds = 4;
    static constexpr float kLevelNoticeTop = 423, kMenuNoticeTop = 250;
    static constexpr const char* kWatchToTheEnd = "Watch to the end to earn the reward";

    session::GameApp& app_;
    platform::StandIns* standIns_;  // null: no ad networks in this run
    double closedEarlyAt_ = -1;     // when a rewarded card was closed before it paid
    bool pressOnClose_ = false;
    int closesClicked_ = 0;
};

}  // namespace window
