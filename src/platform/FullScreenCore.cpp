#include "platform/FullScreenCore.h"

#include "platform/StandIns.h"

namespace platform {

namespace {
// What a rewarded ad of the stand-in pays out; the game reads neither value.
constexpr const char* RewardType = "coins";
constexpr double RewardAmount = 1;
}  // namespace

void FullScreenCore::detach() {
    std::lock_guard lock(guard);  // waits for a notice being delivered
    AdLoadCore::detach();
    openedEvent.clear();
    closedEvent.clear();
    failedToShowEvent.clear();
    earnedRewardEvent.clear();
}

template <class Event, class Args>
void FullScreenCore::raise(Event& event, const Args& args) {
    std::lock_guard lock(guard);
    if (!detached()) event.raise(sender, args);
}

void FullScreenCore::raiseOpened() {
    raise(openedEvent, AdEventArgs{});
}

void FullScreenCore::raiseClosed() {
    raise(closedEvent, AdEventArgs{});
}

void FullScreenCore::raiseFailedToShow(const std::string& message) {
    raise(failedToShowEvent, AdErrorArgs{message});
}

void FullScreenCore::raiseEarnedReward(const Reward& reward) {
    raise(earnedRewardEvent, reward);
}

bool FullScreenCore::userClosed() {
    if (!world_) return false;
    world_->soon([self = shared_from_this()] { self->raiseClosed(); });
    return true;
}

bool FullScreenCore::userEarnedReward() {
    if (!world_ || !offersReward()) return false;
    if (rewardGranted) return true;  // one reward per showing
    rewardGranted = true;
    world_->soon([self = shared_from_this()] {
        self->raiseEarnedReward(Reward{RewardType, RewardAmount});
    });
    return true;
}

bool FullScreenCore::failedToShow() {
    // Only a rewarded ad reports a failed presentation to the user's part; an interstitial
    // on screen stays there until it is closed.
    if (!world_ || !offersReward()) return false;
    // The ad never played, so it is still there to be shown later.
    loaded = true;
    world_->soon(
        [self = shared_from_this()] { self->raiseFailedToShow("The ad could not be presented."); });
    return true;
}

}  // namespace platform
