/*
 * Turns the end of a video ad into its follow-up: a reward, a fresh load or a warning.
 */
#include "services/KestrelShowCompleted.h"

#include "engine/Engine.h"
#include "platform/KestrelAds.h"
#include "services/AllAdsSettings.h"

namespace services {

void KestrelShowCompleted::run() const {
    using State = platform::KestrelCompletionState;
    if (placement == facade.REWARDED_VIDEO_PLACEMENT && state == State::Completed) {
        facade.GrantReward();
        platform::KestrelAds::Load(facade.REWARDED_VIDEO_PLACEMENT, &facade);
    } else if (placement == facade.VIDEO_PLACEMENT && state == State::Skipped) {
        platform::KestrelAds::Load(facade.VIDEO_PLACEMENT, &facade);
    } else if (state == State::Unknown) {
        // Reached for either placement, since the branches above match only Completed and Skipped.
        engine::log().warning("The kestrel  ad did not finish due to an error.");
    }
}

}  // namespace services
