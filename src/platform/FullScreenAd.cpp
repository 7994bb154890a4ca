/*
 * Takes an ad from load through showing to destruction, while its state and notices live in a
 * shared core. Delayed tasks capture that core and not this object, so one that runs after the ad
 * is gone still finds a live core, with its handlers cleared by detach(). A load has to finish
 * filled before Show() can present anything.
 */
#include "platform/FullScreenAd.h"

#include "platform/FullScreenCore.h"
#include "platform/StandIns.h"

namespace platform {

FullScreenAd::FullScreenAd(const std::string& format, const std::string& unitId)
    : core_(std::make_shared<FullScreenCore>(StandIns::current(), format, unitId)),
      world_(StandIns::current()),
      format_(format),
      unit_(unitId) {
    core_->sender = this;
    record("create");
}

FullScreenAd::~FullScreenAd() {
    core_->detach();
}

AdEvent<AdEventArgs>& FullScreenAd::OnAdLoaded() {
    return core_->loadedEvent;
}
AdEvent<AdFailedToLoadArgs>& FullScreenAd::OnAdFailedToLoad() {
    return core_->failedToLoadEvent;
}
AdEvent<AdEventArgs>& FullScreenAd::OnAdOpening() {
    return core_->openedEvent;
}
AdEvent<AdEventArgs>& FullScreenAd::OnAdClosed() {
    return core_->closedEvent;
}
AdEvent<AdErrorArgs>& FullScreenAd::OnAdFailedToShow() {
    return core_->failedToShowEvent;
}

void FullScreenAd::record(const std::string& op) const {
    if (world_) world_->record("ads", op, format_, unit_);
}

void FullScreenAd::LoadAd(const AdRequest&) {
    record("load");
    if (!world_ || core_->destroyed) return;
    bool filled = world_->settings().fills(format_ == "rewarded" ? FillFormat::Rewarded
                                                                 : FillFormat::Interstitial);
    std::string failure;
    // An empty unit fails even when the settings would fill the request.
    if (unit_.empty()) {
        filled = false;
        failure = "Invalid request: the ad unit identifier is empty.";
    } else if (!filled) {
        failure = "No fill: there is no ad to show for this unit.";
    }
    world_->afterDelay([core = core_, filled, failure] { core->finishLoad(filled, failure); });
}

bool FullScreenAd::IsLoaded() const {
    return !core_->destroyed && core_->loaded;
}

void FullScreenAd::Show() {
    record("show");
    if (!world_) return;
    std::string failure;
    const AdPacing::Kind kind =
        format_ == "rewarded" ? AdPacing::Kind::Rewarded : AdPacing::Kind::Interstitial;
    // The first check that fails gives the reason, and none of them changes the ad's state.
    if (!IsLoaded())
        failure = "The ad is not ready to be shown.";
    else if (world_->screen().busy())
        failure = "Another full-screen ad is on screen.";
    else if (std::string paced = world_->pacing().refusal(kind, unit_, world_->now());
             !paced.empty())
        failure = "The ad is not shown now: " + paced + ".";  // still loaded for later
    if (!failure.empty()) {
        world_->soon([core = core_, failure] { core->raiseFailedToShow(failure); });
        return;
    }
    core_->loaded = false;  // an ad is shown once
    // A failed presentation can make the same core loaded again; a flag left over from the earlier
    // showing would make userEarnedReward() return without raising the reward notice.
    core_->rewardGranted = false;
    // The result can be ignored because busy() was checked above on the same thread.
    world_->screen().present(core_, world_->now());
    world_->pacing().shown(kind, unit_, world_->now());
    world_->soon([core = core_] { core->raiseOpened(); });
}

void FullScreenAd::Destroy() {
    record("destroy");
    // This flag is not reset here, so later loads return early and IsLoaded() stays false whatever
    // a pending load leaves behind.
    core_->destroyed = true;
    core_->loaded = false;
    core_->detach();
}

}  // namespace platform
