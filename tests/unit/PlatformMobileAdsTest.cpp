#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlatformTestWorld.h"
#include "platform/BannerView.h"
#include "platform/InterstitialAd.h"
#include "platform/MobileAds.h"
#include "platform/RewardedAd.h"

namespace {

using platform::AdPosition;
using platform::AdRequest;
using platform::AdSize;
using platform::FillFormat;
using Strings = std::vector<std::string>;

// Subscribes to every notice of a full-screen ad, noting each by name.
template <class Ad>
void listen(Ad& ad, Heard& heard) {
    // The handlers hold heard by reference, so it must be alive whenever a notice runs; the tests
    // declare it before the ad. The reward event is left out, and the rewarded tests subscribe to
    // it themselves.
    ad.OnAdLoaded().subscribe([&](const void*, const auto&) { heard.note("loaded"); });
    ad.OnAdFailedToLoad().subscribe(
        [&](const void*, const auto& e) { heard.note("failed to load: " + e.message); });
    ad.OnAdOpening().subscribe([&](const void*, const auto&) { heard.note("opened"); });
    ad.OnAdClosed().subscribe([&](const void*, const auto&) { heard.note("closed"); });
    ad.OnAdFailedToShow().subscribe(
        [&](const void*, const auto& e) { heard.note("failed to show: " + e.message); });
}

TEST(PlatformMobileAds, InitialisationCompletesAfterTheDelayOnTheNoticeThread) {
    PlatformTestWorld w;
    Heard heard;
    platform::MobileAds::Initialize(
        [&](const platform::InitializationStatus&) { heard.note("initialised"); });
    // The request is recorded as soon as Initialize is called, before the clock moves.
    EXPECT_EQ(w.calls, (Strings{"ads initialize ads"}));
    w.advance(0.4);
    EXPECT_FALSE(platform::MobileAds::IsInitialized());
    w.advance(0.1);
    EXPECT_EQ(heard.take(), (Strings{"initialised"}));
    EXPECT_TRUE(heard.offMainThread);
    EXPECT_TRUE(platform::MobileAds::IsInitialized());
}

TEST(PlatformMobileAds, MainThreadWorkWaitsForTheFrameLoop) {
    PlatformTestWorld w;
    int ran = 0;
    // The work is queued even when the caller is already on the main thread, so the counter stays
    // at 0 until the drain runs it.
    platform::MobileAds::RunOnMainThread([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    w.drainMainThread();
    EXPECT_EQ(ran, 1);
}

TEST(PlatformMobileAds, BannerCallsAreRecordedWithUnitAndAnchor) {
    PlatformTestWorld w;
    platform::BannerView banner("unit/b", AdSize::Banner(), AdPosition::Top);
    banner.LoadAd(AdRequest::Builder().Build());
    banner.Hide();
    banner.SetPosition(AdPosition::BottomLeft);
    banner.Show();
    banner.Destroy();
    // The size decides the recorded format: the same BannerView class is written down as mrec for
    // a medium rectangle and as banner above.
    platform::BannerView rect("unit/r", AdSize::MediumRectangle(), AdPosition::BottomLeft);
    EXPECT_EQ(w.calls, (Strings{"ads create banner unit/b top", "ads load banner unit/b",
                                "ads hide banner unit/b", "ads move banner unit/b bottom-left",
                                "ads show banner unit/b", "ads destroy banner unit/b",
                                "ads create mrec unit/r bottom-left"}));
}

TEST(PlatformMobileAds, BannerLoadTakesTheDelayAndFollowsTheFillAtItsStart) {
    // One load and the single notice expected from it. The format names the fill switch to set and
    // has to match the size, which decides what kind of ad the view asks for.
    struct Case {
        const char* name;
        FillFormat format;
        AdSize size;
        std::string unit;
        bool filled;
        std::string heard;
    };
    // The last row has the fill on, so its failure can come only from the empty unit.
    const Case cases[] = {
        {"banner filled", FillFormat::Banner, AdSize::Banner(), "u", true, "loaded"},
        {"banner unfilled", FillFormat::Banner, AdSize::Banner(), "u", false,
         "failed: No fill: there is no ad to show for this unit."},
        {"mrec unfilled", FillFormat::Mrec, AdSize::MediumRectangle(), "u", false,
         "failed: No fill: there is no ad to show for this unit."},
        {"empty unit", FillFormat::Banner, AdSize::Banner(), "", true,
         "failed: Invalid request: the ad unit identifier is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformTestWorld w;
        Heard heard;
        // In the first row the fill is on here and off right after LoadAd, yet the load still
        // succeeds; the unfilled rows go the other way and still fail.
        w.world.settings().setFill(c.format, c.filled);
        platform::BannerView banner(c.unit, c.size, AdPosition::Top);
        banner.OnAdLoaded().subscribe([&](const void*, const auto&) { heard.note("loaded"); });
        banner.OnAdFailedToLoad().subscribe(
            [&](const void*, const auto& e) { heard.note("failed: " + e.message); });
        banner.LoadAd(AdRequest::Builder().Build());
        w.world.settings().setFill(c.format, !c.filled);  // too late for this load
        // Together the two steps make the 0.5 s delay: silence at 0.49, then exactly one notice at
        // 0.5.
        w.advance(0.49);
        EXPECT_TRUE(heard.take().empty());
        w.advance(0.01);
        EXPECT_EQ(heard.take(), Strings{c.heard});
        EXPECT_EQ(banner.isLoaded(), c.heard == "loaded");
    }
}

TEST(PlatformMobileAds, ABannerDestroyedOrLetGoBeforeItsLoadEndsTellsNobody) {
    PlatformTestWorld w;
    Heard heard;
    // Held by pointer so that this view can be destructed in mid-load, while the other one gets an
    // explicit Destroy and stays in scope.
    auto dropped = std::make_unique<platform::BannerView>("u", AdSize::Banner(), AdPosition::Top);
    platform::BannerView destroyed("u", AdSize::Banner(), AdPosition::Top);
    for (auto* b : {dropped.get(), &destroyed}) {
        b->OnAdLoaded().subscribe([&](const void*, const auto&) { heard.note("loaded"); });
        b->LoadAd(AdRequest::Builder().Build());
    }
    // Both views must go before the clock moves. Their loads would end at 0.5 s, which the step of
    // 1 s passes, so a handler still attached would be heard.
    dropped.reset();
    destroyed.Destroy();
    w.advance(1);
    EXPECT_TRUE(heard.take().empty());
    EXPECT_TRUE(w.world.screen().banners().empty());
}

TEST(PlatformMobileAds, OnlyALoadedBannerTheGameShowsIsOnScreen) {
    PlatformTestWorld w;
    platform::BannerView banner("u", AdSize::Banner(), AdPosition::Top);
    banner.LoadAd(AdRequest::Builder().Build());
    // Hiding during the load has to outlast it: afterwards the banner is listed on the screen but
    // not visible.
    banner.Hide();
    w.advance(1);
    ASSERT_EQ(w.world.screen().banners().size(), 1u);
    EXPECT_FALSE(w.world.screen().banners()[0].visible);
    banner.SetPosition(AdPosition::BottomRight);
    banner.Show();
    // Read afresh after the two calls, which take effect without a clock step.
    auto sight = w.world.screen().banners()[0];
    EXPECT_TRUE(sight.visible);
    EXPECT_EQ(sight.anchor, "bottom-right");
    EXPECT_EQ(sight.width, 320);
}

TEST(PlatformMobileAds, InterstitialLoadsShowsOnceAndStaysUntilClosed) {
    PlatformTestWorld w;
    Heard heard;
    platform::InterstitialAd ad("unit/i");
    listen(ad, heard);
    ad.LoadAd(AdRequest::Builder().Build());
    EXPECT_FALSE(ad.IsLoaded());
    w.advance(0.5);
    EXPECT_TRUE(ad.IsLoaded());
    ad.Show();
    // Show uses the loaded ad up at once, before the opened notice has been delivered.
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_TRUE(w.world.screen().busy());
    w.advance(0);
    EXPECT_EQ(heard.take(), (Strings{"loaded", "opened"}));
    w.advance(60);
    EXPECT_TRUE(w.world.screen().busy());       // a full-screen ad waits for the user
    EXPECT_FALSE(w.world.screen().reward());    // an interstitial pays nothing
    EXPECT_FALSE(w.world.screen().failShow());  // and only a rewarded ad fails on screen
    EXPECT_TRUE(w.world.screen().busy());
    EXPECT_TRUE(w.world.screen().close());
    EXPECT_FALSE(w.world.screen().busy());
    w.advance(0);
    EXPECT_EQ(heard.take(), (Strings{"closed"}));
    ad.Show();  // shown once already
    w.advance(0);
    EXPECT_EQ(heard.take(), (Strings{"failed to show: The ad is not ready to be shown."}));
    // The refused second show is recorded as well, hence two identical show lines.
    EXPECT_EQ(w.calls, (Strings{"ads create interstitial unit/i", "ads load interstitial unit/i",
                                "ads show interstitial unit/i", "ads show interstitial unit/i"}));
}

TEST(PlatformMobileAds, OneFullScreenAdAtATime) {
    PlatformTestWorld w;
    Heard heard;
    platform::InterstitialAd first("a");
    platform::InterstitialAd second("b");
    // Only the second ad is listened to, so the first one's loaded and opened notices do not
    // appear in the list.
    listen(second, heard);
    first.LoadAd(AdRequest::Builder().Build());
    second.LoadAd(AdRequest::Builder().Build());
    w.advance(0.5);
    first.Show();
    second.Show();
    w.advance(0);
    EXPECT_EQ(heard.take(),
              (Strings{"loaded", "failed to show: Another full-screen ad is on screen."}));
    // A refused show does not use the ad up; the second ad is still loaded.
    EXPECT_TRUE(second.IsLoaded());
    EXPECT_EQ(w.world.screen().showing()->unit(), "a");
}

TEST(PlatformMobileAds, RewardedAdRewardsOncePerShowingAndSurvivesAFailedShow) {
    PlatformTestWorld w;
    Heard heard;
    platform::RewardedAd ad("unit/r");
    listen(ad, heard);
    ad.OnUserEarnedReward().subscribe(
        [&](const void*, const platform::Reward& r) { heard.note("reward " + r.type); });
    // Set before LoadAd so that this load takes 2 s: it is unfinished at 1.9 and done at 2.0.
    w.world.settings().setDelaySeconds(2);
    ad.LoadAd(AdRequest::Builder().Build());
    w.advance(1.9);
    EXPECT_FALSE(ad.IsLoaded());
    w.advance(0.1);
    ad.Show();
    // The ad has already opened when it fails, so the listener hears opened first and then the
    // failure.
    EXPECT_TRUE(w.world.screen().failShow());
    w.advance(0);
    EXPECT_EQ(heard.take(),
              (Strings{"loaded", "opened", "failed to show: The ad could not be presented."}));
    EXPECT_TRUE(ad.IsLoaded());  // it never played, so it can still be shown
    ad.Show();
    EXPECT_TRUE(w.world.screen().reward());
    // The second call is accepted too, but the listener hears of a single reward.
    EXPECT_TRUE(w.world.screen().reward());
    EXPECT_TRUE(w.world.screen().close());
    w.advance(0);
    EXPECT_EQ(heard.take(), (Strings{"opened", "reward coins", "closed"}));
}

TEST(PlatformMobileAds, TheWindowsCountdownEarnsTheReward) {
    PlatformTestWorld w;
    Heard heard;
    platform::RewardedAd ad("r");
    ad.OnUserEarnedReward().subscribe([&](const void*, const auto&) { heard.note("reward"); });
    ad.LoadAd(AdRequest::Builder().Build());
    w.advance(0.5);
    ad.Show();
    // The screen is given an absolute time while w.clock stands still. The ad was shown at
    // w.clock, so this is 0.1 s short of the full countdown, and the next update lands exactly on
    // it.
    w.world.screen().update(w.clock + platform::AdScreen::RewardCountdownSeconds - 0.1);
    EXPECT_FALSE(w.world.screen().fullScreen(w.clock).rewardEarned);
    w.world.screen().update(w.clock + platform::AdScreen::RewardCountdownSeconds);
    EXPECT_TRUE(w.world.screen().fullScreen(w.clock).rewardEarned);
    // The update earns the reward, but its notice still needs a step to reach the handler.
    w.advance(0);
    EXPECT_EQ(heard.take(), (Strings{"reward"}));
}

// No PlatformTestWorld is built here, so every call must do nothing and raise no notice. It also
// relies on initialised state going away with the world of an earlier test.
TEST(PlatformMobileAds, WithoutAnOutsideWorldNothingAnswers) {
    Heard heard;
    platform::InterstitialAd ad("u");
    listen(ad, heard);
    ad.LoadAd(AdRequest::Builder().Build());
    ad.Show();
    platform::MobileAds::Initialize([&](const auto&) { heard.note("initialised"); });
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_FALSE(platform::MobileAds::IsInitialized());
    EXPECT_TRUE(heard.take().empty());
}

}  // namespace
