/*
 * Keeps at most one full-screen ad and a list of weak references to banners. Each user action is
 * passed to the ad on screen, and the ad's answer decides what follows: a close, failure or video
 * end that it accepts takes it off. The sight methods copy the current state out for drawing.
 */
#include "platform/AdScreen.h"

#include <algorithm>

#include "platform/BannerCore.h"

namespace platform {

bool AdScreen::present(std::shared_ptr<ScreenAd> ad, double now) {
    if (showing_ || !ad) return false;
    showing_ = std::move(ad);
    shownAt_ = now;
    rewardEarned_ = false;
    return true;
}

// Drops the ad only after its own method has returned true; a refused action leaves it on screen.
bool AdScreen::finishIf(bool applied) {
    if (applied) showing_.reset();
    return applied;
}

bool AdScreen::close() {
    return showing_ && finishIf(showing_->userClosed());
}

bool AdScreen::reward() {
    if (!showing_ || !showing_->userEarnedReward()) return false;
    rewardEarned_ = true;
    return true;
}

bool AdScreen::failShow() {
    return showing_ && finishIf(showing_->failedToShow());
}

bool AdScreen::endVideo(KestrelCompletionState state) {
    return showing_ && finishIf(showing_->videoEnded(state));
}

bool AdScreen::failVideo() {
    return showing_ && finishIf(showing_->videoFailed());
}

bool AdScreen::click() {
    return showing_ && showing_->userClicked();
}

// An ad shown at 10.0 is rewarded by the first update at 15.0 or later. rewardEarned_ stops later
// updates from asking again, and present() resets it.
void AdScreen::update(double now) {
    if (showing_ && showing_->offersReward() && !rewardEarned_ &&
        now - shownAt_ >= RewardCountdownSeconds)
        reward();
}

AdScreen::FullScreenSight AdScreen::fullScreen(double now) const {
    if (!showing_) return {};
    double seconds = now - shownAt_;
    return {showing_->network(),
            showing_->format(),
            showing_->unit(),
            showing_->offersReward(),
            seconds,
            rewardEarned_,
            seconds >= RewardCountdownSeconds};
}

// Expired entries are swept here too, so the list doesn't grow when nobody calls banners().
void AdScreen::track(const std::shared_ptr<BannerCore>& banner) {
    std::erase_if(banners_, [](const auto& b) { return b.expired(); });
    banners_.push_back(banner);
}

std::vector<AdScreen::BannerSight> AdScreen::banners() const {
    std::vector<BannerSight> out;
    std::erase_if(banners_, [](const auto& b) { return b.expired(); });
    for (const auto& weak : banners_) {
        auto banner = weak.lock();
        // A destroyed banner's core lives on while its view or a pending notice holds it, so the
        // flag has to be checked as well.
        if (!banner || banner->destroyed) continue;
        out.push_back({banner->format(), banner->unit, adPositionName(banner->position),
                       banner->size.width, banner->size.height,
                       banner->shownByGame && banner->loaded});
    }
    return out;
}

}  // namespace platform
