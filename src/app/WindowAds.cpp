#include "app/WindowAds.h"

#include "app/GameApp.h"
#include "platform/KestrelTypes.h"
#include "platform/StandIns.h"

namespace app {

WindowAds::WindowAds(GameApp& app) : standIns_(app.service<platform::StandIns>()) {}

bool WindowAds::cardUp() const {
    return standIns_ && standIns_->screen().busy();
}

void WindowAds::apply(const PointerEvents& pointer, const render::AdFrame& shown,
                      const render::Letterbox& box) {
    if (!standIns_) return;
    // Brings the ad screen up to the present before asking whether a card is up.
    standIns_->screen().update(standIns_->now());
    // The card must be both in the picture the player saw and still up. Otherwise a press already
    // begun is forgotten, so it cannot close the next card.
    if (!shown.card.up || !cardUp()) {
        pressOnClose_ = false;
        return;
    }
    // A click is a press and a release both on the close control, as on a button.
    auto onClose = [&](float x, float y) {
        render::Point p = box.toReference(x, y);
        return render::AdLayout::closeControl().contains(p.x, p.y);
    };
    // The press is handled before the release, so both arriving in one frame still count as a
    // click. A press elsewhere that is released on the control does not.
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
    // The video network's player has no close of its own: closing it skips the video.
    if (screen.fullScreen(standIns_->now()).network == "video")
        screen.endVideo(platform::KestrelCompletionState::Skipped);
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
    if (!screen.busy()) return out;
    platform::AdScreen::FullScreenSight sight = screen.fullScreen(standIns_->now());
    out.card.up = true;
    out.card.network = sight.network;
    out.card.format = sight.format;
    out.card.unit = sight.unit;
    out.card.offersReward = sight.offersReward;
    out.card.rewardEarned = sight.rewardEarned;
    // Not held at zero here: a card that stays up beyond the countdown gives a negative number.
    out.card.secondsLeft = platform::AdScreen::RewardCountdownSeconds - sight.secondsOnScreen;
    return out;
}

}  // namespace app
