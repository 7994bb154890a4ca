#pragma once

#include <string>

#include "window/WindowInput.h"
#include "render/AdLayout.h"
#include "render/UiLayout.h"

namespace platform {
class StandIns;
}

namespace app {

class GameApp;

// The ads in the window: copies what the ad networks have on screen for the frame to draw,
// runs a rewarded ad's countdown, and lets the player close a full-screen ad with its close
// control. While the card is up it takes the clicks; the game beneath gets none.
class WindowAds {
public:
    explicit WindowAds(GameApp& app);

    // Before the frame runs. `shown` is the frame last drawn: what the player saw.
    void apply(const PointerEvents& pointer, const render::AdFrame& shown,
               const render::Letterbox& box);
    // After the frame: what is on screen now.
    render::AdFrame frame() const;
    // Whether a full-screen ad is on screen.
    bool cardUp() const;
    int closesClicked() const { return closesClicked_; }

private:
    void closeCard();
    static std::string rewardedVideoPlacement();

    platform::StandIns* standIns_;  // null: no ad networks in this run
    bool pressOnClose_ = false;
    int closesClicked_ = 0;
};

}  // namespace app
