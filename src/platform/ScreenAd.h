#pragma once

#include <string>

namespace platform {

enum class KestrelCompletionState;

// A full-screen ad while it is on screen. The user (or the runner playing the user) acts on
// it; each action that applies to this kind of ad sends its notice and answers true.
class ScreenAd {
public:
    virtual ~ScreenAd() = default;

    virtual std::string network() const = 0;  // "ads" or "video"
    virtual std::string format() const = 0;   // "interstitial", "rewarded", "video"
    virtual std::string unit() const = 0;     // unit identifier or placement
    virtual bool offersReward() const = 0;

    // Each answers whether it applied; one that applies ends the ad's time on screen,
    // except a reward and a click.
    virtual bool userClosed() { return false; }
    virtual bool userEarnedReward() { return false; }
    virtual bool failedToShow() { return false; }
    virtual bool videoEnded(KestrelCompletionState) { return false; }
    virtual bool videoFailed() { return false; }
    virtual bool userClicked() { return false; }
};

}  // namespace platform
