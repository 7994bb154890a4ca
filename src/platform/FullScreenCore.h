#pragma once

#include <memory>
#include <string>

#include "platform/AdLoadCore.h"
#include "platform/ScreenAd.h"

namespace platform {

class StandIns;

// The part of an interstitial or rewarded ad that its notices and the screen reach. It
// outlives the ad object while notices are pending; once the object is destroyed or
// dropped they reach nobody.
class FullScreenCore : public ScreenAd,
                       public AdLoadCore,
                       public std::enable_shared_from_this<FullScreenCore> {
public:
    FullScreenCore(StandIns* world, std::string format, std::string unit)
        : world_(world), format_(std::move(format)), unit_(std::move(unit)) {}

    std::string network() const override { return "ads"; }
    std::string format() const override { return format_; }
    std::string unit() const override { return unit_; }
    bool offersReward() const override { return format_ == "rewarded"; }

    bool userClosed() override;
    bool userEarnedReward() override;
    bool failedToShow() override;

    void detach() override;
    // Notices, raised on the notice thread.
    void raiseOpened();
    void raiseClosed();
    void raiseFailedToShow(const std::string& message);
    void raiseEarnedReward(const Reward& reward);

    AdEvent<AdEventArgs> openedEvent{guard};
    AdEvent<AdEventArgs> closedEvent{guard};
    AdEvent<AdErrorArgs> failedToShowEvent{guard};
    AdEvent<Reward> earnedRewardEvent{guard};
    bool rewardGranted = false;  // this showing has earned its reward (main thread only)

private:
    template <class Event, class Args>
    void raise(Event& event, const Args& args);

    StandIns* world_;
    const std::string format_;
    const std::string unit_;
};

}  // namespace platform
