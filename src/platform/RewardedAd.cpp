/*
 * Returns the core's own reward event by reference, so handlers attach to that event and not to a
 * copy.
 */
#include "platform/RewardedAd.h"

#include "platform/FullScreenCore.h"

namespace platform {

AdEvent<Reward>& RewardedAd::OnUserEarnedReward() {
    return core_->earnedRewardEvent;
}

}  // namespace platform
