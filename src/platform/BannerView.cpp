/*
 * Gives the game a handle on a banner whose state lives in a shared BannerCore. The screen tracks
 * the core weakly and draws from it, while pending load notices hold it strongly, so a load may
 * finish after the view has gone. Calls are recorded first, then ignored if the banner has been
 * destroyed.
 */
#include "platform/BannerView.h"

#include "platform/BannerCore.h"
#include "platform/StandIns.h"

namespace platform {

BannerView::BannerView(const std::string& unitId, AdSize size, AdPosition position)
    : world_(StandIns::current()), core_(std::make_shared<BannerCore>(unitId, size, position)) {
    core_->sender = this;
    record("create", adPositionName(position));
    if (world_) world_->screen().track(core_);
}

BannerView::~BannerView() {
    // Pending notices may still own the core, so it is detached here to keep them from reaching a
    // sender that no longer exists.
    core_->detach();
}

AdEvent<AdEventArgs>& BannerView::OnAdLoaded() {
    return core_->loadedEvent;
}

AdEvent<AdFailedToLoadArgs>& BannerView::OnAdFailedToLoad() {
    return core_->failedToLoadEvent;
}

void BannerView::record(const std::string& op, const std::string& arg) const {
    if (world_) world_->record("ads", op, core_->format(), core_->unit, arg);
}

// The outcome is decided now and delivered after the delay. Without a StandIns, or once destroyed,
// no notice follows at all.
void BannerView::LoadAd(const AdRequest&) {
    record("load");
    if (!world_ || core_->destroyed) return;
    bool filled = world_->settings().fills(core_->size.isMediumRectangle() ? FillFormat::Mrec
                                                                           : FillFormat::Banner);
    std::string failure;
    if (core_->unit.empty()) {
        // An empty unit fails even when the settings would fill it, and its message takes the
        // place of the no-fill one.
        filled = false;
        failure = "Invalid request: the ad unit identifier is empty.";
    } else if (!filled) {
        failure = "No fill: there is no ad to show for this unit.";
    }
    world_->afterDelay([core = core_, filled, failure] { core->finishLoad(filled, failure); });
}

void BannerView::Show() {
    record("show");
    if (!core_->destroyed) core_->shownByGame = true;
}

void BannerView::Hide() {
    record("hide");
    if (!core_->destroyed) core_->shownByGame = false;
}

void BannerView::SetPosition(AdPosition position) {
    record("move", adPositionName(position));
    if (!core_->destroyed) core_->position = position;
}

// The view keeps its core, so the getters still work afterwards. Nothing here clears the flag, so
// later loads, shows, hides and moves change nothing.
void BannerView::Destroy() {
    record("destroy");
    core_->destroyed = true;
    core_->shownByGame = false;
    core_->detach();
}

bool BannerView::isLoaded() const {
    return core_->loaded;
}

bool BannerView::isShown() const {
    return core_->shownByGame && !core_->destroyed;
}

AdPosition BannerView::position() const {
    return core_->position;
}

const std::string& BannerView::unitId() const {
    return core_->unit;
}

}  // namespace platform
