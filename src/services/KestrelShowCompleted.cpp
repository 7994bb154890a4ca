/*
 * Turns how a video show ended into its follow-up on the facade, taking at most one branch for
 * each run.
 */
#include "services/KestrelShowCompleted.h"

#include "engine/Engine.h"
#include "platform/KestrelTypes.h"
#include "services/AllAdsSettings.h"

namespace services {

void KestrelShowCompleted::run() const {
    using State = platform::KestrelCompletionState;
    if (placement == facade.REWARDED_VIDEO_PLACEMENT && state == State::Completed) {
        facade.GrantReward();
        facade.LoadKestrelPlacement(facade.REWARDED_VIDEO_PLACEMENT);
    } else if (placement == facade.VIDEO_PLACEMENT && state == State::Skipped) {
        facade.LoadKestrelPlacement(facade.VIDEO_PLACEMENT);
    } else if (state == State::Unknown) {
        // Reached whichever placement was shown, since both branches above need a definite ending:
        // Completed or Skipped.
        engine::log().warning("The kestrel  ad did not finish due to an error.");
    }
}

}  // namespace services
