#pragma once

#include "platform/FullScreenAd.h"

namespace platform {

// A full-screen rewarded ad of the mobile ads SDK: watched long enough, it reports that
// the user earned the reward, once per showing.
class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(const std::string& unitId) : FullScreenAd("rewarded", unitId) {}

    AdEvent<Reward>& OnUserEarnedReward();
};

}  // namespace platform
