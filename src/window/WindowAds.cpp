#include "window/WindowAds.h"

#include "platform/KestrelTypes.h"
#include "platform/StandIns.h"
#include "services/AllAdsSettings.h"
#include "session/GameApp.h"
#include "state/SceneNames.h"

namespace window {

WindowAds::WindowAds(session::GameApp& app)
    : app_(app), standIns_(app.service<platform::StandIns>()) {}

void WindowAds::tellPacing(platform::StandIns& standIns) {
    standIns.pacing().setRewardedPlacements(
        [](const std::string& placement) { return placement == rewardedVideoPlacement(); });
}

std::string WindowAds::rewardedVideoPlacement() {
    // Which of the video network's placements pays is the game's setting, not the network's.
    auto facade = services::AllAdsSettings::Instance.lock();
    return facade ? facade->REWARDED_VIDEO_PLACEMENT : std::string();
}

bool WindowAds::cardUp() const {
    return standIns_ && standIns_->screen().busy();
}

void WindowAds::apply(const session::PointerEvents& pointer, const render::AdFrame& shown,
                      const render::Letterbox& box) {
    if (!standIns_) return;
    standIns_->screen().update(standIns_->now());
    if (!shown.card.up || !cardUp()) {
        pressOnClose_ = false;
        return;
    }
    // A click is a press and a release both on the close control, as on a button.
    auto onClose = [&](float x, float y) {
        render::Point p = box.toReference(x, y);
        return render::AdLayout::closeControl().contains(p.x, p.y);
    };
    if (pointer.pressed) pressOnClose_ = onClose(pointer.pressX, pointer.pressY);
    if (pointer.released) {
        bool clicked = pressOnClose_ && onClose(pointer.releaseX, pointer.releaseY);
        pressOnClose_ = false;
        if (clicked) closeCard();
    }
}

void WindowAds::closeCard() {
    ++closesClicked_;
    platform::AdScreen& screen = standIns_->screen();
    // The video network's player has no close of its own: closing it ends the video, watched
    // to the end once its countdown has run (a rewarded video then pays), else skipped.
    platform::AdScreen::FullScreenSight sight = screen.fullScreen(standIns_->now());
    const bool video = sight.network == "video";
    const bool pays = video ? sight.unit == rewardedVideoPlacement() : sight.offersReward;
    // Closed before it paid, it pays nothing: the player is told why.
    if (pays && !(video ? sight.watched : sight.rewardEarned)) closedEarlyAt_ = standIns_->now();
    if (video)
        screen.endVideo(sight.watched ? platform::KestrelCompletionState::Completed
                                      : platform::KestrelCompletionState::Skipped);
    else
        screen.close();
}

render::AdFrame WindowAds::frame() const {
    render::AdFrame out;
    if (!standIns_) return out;
    const platform::AdScreen& screen = standIns_->screen();
    for (const auto& banner : screen.banners())
        if (banner.visible)
            out.banners.push_back({banner.format, banner.anchor, banner.width, banner.height});
    if (closedEarlyAt_ >= 0 && standIns_->now() - closedEarlyAt_ < kNoticeSeconds) {
        out.notice = kWatchToTheEnd;
        // In a level, in the gap of the offer the video was asked from, above the hint; in
        // the menu, in the space between its title and its buttons.
        out.noticeTop = app_.engine().activeScene() == state::scenes::GamePlay ? kLevelNoticeTop
                                                                               : kMenuNoticeTop;
    }
    if (!screen.busy()) return out;
    platform::AdScreen::FullScreenSight sight = screen.fullScreen(standIns_->now());
    out.card.up = true;
    out.card.network = sight.network;
    out.card.format = sight.format;
    out.card.unit = sight.unit;
    bool video = sight.network == "video";
    out.card.offersReward = video ? sight.unit == rewardedVideoPlacement() : sight.offersReward;
    out.card.counts = video || sight.offersReward;
    out.card.rewardEarned = video ? sight.watched : sight.rewardEarned;
    out.card.secondsLeft = platform::AdScreen::RewardCountdownSeconds - sight.secondsOnScreen;
    return out;
}

}  // namespace window
