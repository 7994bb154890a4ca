#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ScreenAd.h"

namespace platform {

class BannerCore;
enum class KestrelCompletionState;

// What the outside services put on the screen: the banners and at most one full-screen ad.
// Main thread only. The runner's `ads` and `video` commands and the window's close control
// act on it; the window draws from it.
class AdScreen {
public:
    // A rewarded ad grants its reward after the user has watched it this long, and a video
    // of the video network plays this long before closing it completes it (the window).
    static constexpr double RewardCountdownSeconds = 5.0;

    struct BannerSight {
        std::string format;  // "banner" or "mrec"
        std::string unit;
        std::string anchor;
        int width = 0, height = 0;
        bool visible = false;  // shown by the game and loaded
    };
    struct FullScreenSight {
        std::string network, format, unit;
        bool offersReward = false;
        double secondsOnScreen = 0;
        bool rewardEarned = false;
        bool watched = false;  // on screen for the whole countdown
    };

    bool busy() const { return showing_ != nullptr; }
    // Puts an ad on screen; false (and nothing changes) while another is there.
    bool present(std::shared_ptr<ScreenAd> ad, double now);
    std::shared_ptr<ScreenAd> showing() const { return showing_; }

    // The user's actions. Each answers whether an ad on screen took it.
    bool close();
    bool reward();
    bool failShow();
    bool endVideo(KestrelCompletionState state);
    bool failVideo();
    bool click();

    // The window: a rewarded ad earns its reward once its countdown has run.
    void update(double now);
    FullScreenSight fullScreen(double now) const;

    void track(const std::shared_ptr<BannerCore>& banner);
    std::vector<BannerSight> banners() const;

private:
    bool finishIf(bool applied);

    std::shared_ptr<ScreenAd> showing_;
    double shownAt_ = 0;
    bool rewardEarned_ = false;
    mutable std::vector<std::weak_ptr<BannerCore>> banners_;
};

}  // namespace platform
