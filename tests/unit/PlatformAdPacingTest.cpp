#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTestWorld.h"
#include "platform/InterstitialAd.h"
#include "platform/KestrelAds.h"
#include "platform/KestrelNetwork.h"
#include "platform/RewardedAd.h"

namespace {

using platform::AdRequest;
using platform::StandInSettings;
using Strings = std::vector<std::string>;

// An ad that notes whether each show went on screen or why not.
template <class Ad>
struct Watched {
    // The handlers are subscribed before the first load and capture this, so the object has to
    // stay where it was built; the mutex inside Heard already rules out copying it.
    explicit Watched(const std::string& unit) : ad(unit) {
        ad.OnAdOpening().subscribe([this](const void*, const auto&) { heard.note("on screen"); });
        ad.OnAdFailedToShow().subscribe(
            [this](const void*, const auto& e) { heard.note(e.message); });
        ad.LoadAd(AdRequest::Builder().Build());
    }
    // Shows the ad (loading it again once it has been shown) and, if it went up, closes it.
    std::string showAndClose(PlatformTestWorld& w) {
        ad.Show();
        // A step of zero seconds delivers what the show has queued without using up any of the
        // time the pacing rules measure.
        w.advance(0);
        if (w.world.screen().busy()) {
            w.world.screen().close();
            ad.LoadAd(AdRequest::Builder().Build());
            // Gives the new load time to arrive. This half second counts towards the cap, so the
            // tests below have to include it in their sums.
            w.advance(0.5);
        }
        // Taking the notes also empties them, so the next call cannot return an old result. An
        // empty string means that neither handler ran.
        auto said = heard.take();
        return said.empty() ? "" : said.back();
    }
    Ad ad;
    Heard heard;
};

// One object listens to all three stages, but only show starts and show failures leave a note, so
// a test can compare the whole list in order.
struct VideoListener : platform::KestrelInitListener,
                       platform::KestrelLoadListener,
                       platform::KestrelShowListener {
    Heard heard;
    void OnInitializationComplete() override {}
    void OnInitializationFailed(platform::KestrelInitError, const std::string&) override {}
    void OnKestrelAdsAdLoaded(const std::string&) override {}
    void OnKestrelAdsFailedToLoad(const std::string&, platform::KestrelLoadError,
                                  const std::string&) override {}
    void OnKestrelAdsShowFailure(const std::string&, platform::KestrelShowError,
                                 const std::string& m) override {
        heard.note(m);
    }
    void OnKestrelAdsShowStart(const std::string& p) override { heard.note("start " + p); }
    void OnKestrelAdsShowClick(const std::string&) override {}
    void OnKestrelAdsShowComplete(const std::string&, platform::KestrelCompletionState) override {}
};

// Has to match the note made by the opening handler in Watched, because showAndClose returns that
// note unchanged.
const std::string kOnScreen = "on screen";

TEST(PlatformAdPacing, TheSettingsReadEachRuleAndCapZeroServesEverything) {
    struct Case {
        const char* setting;
        bool applies;
        StandInSettings::Serving after;
    };
    const StandInSettings::Serving real = StandInSettings::RealNetworkServing;
    // A setting changes its own rule and keeps the other two, except that cap=0 clears all three:
    // first=0 leaves the cap and the daily count standing. A refused setting returns a problem
    // text and changes nothing, which shows because each case starts from the non-zero real
    // values.
    const Case cases[] = {
        {"cap=30", true, {30, real.firstSeconds, real.rewardedDaily}},
        {"first=0", true, {real.capSeconds, 0, real.rewardedDaily}},
        {"rewarded-daily=3", true, {real.capSeconds, real.firstSeconds, 3}},
        {"cap=0", true, {0, 0, 0}},
        {"cap=-1", false, real},
        {"cap=soon", false, real},
        {"first=86401", false, real},
        {"rewarded-daily=2.5", false, real},
        {"rewarded-daily=", false, real},
        {"pace=3", false, real},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        StandInSettings settings;
        settings.setServing(real);
        std::string problem = settings.apply(c.setting);
        EXPECT_EQ(problem.empty(), c.applies) << problem;
        EXPECT_EQ(settings.serving().capSeconds, c.after.capSeconds);
        EXPECT_EQ(settings.serving().firstSeconds, c.after.firstSeconds);
        EXPECT_EQ(settings.serving().rewardedDaily, c.after.rewardedDaily);
    }
    // The runner's stand-ins pace nothing.
    StandInSettings plain;
    EXPECT_EQ(plain.serving().capSeconds, 0);
    EXPECT_EQ(plain.serving().firstSeconds, 0);
    EXPECT_EQ(plain.serving().rewardedDaily, 0);
}

TEST(PlatformAdPacing, InterstitialsWaitForTheFirstMinutesAndThenTheCap) {
    PlatformTestWorld w;
    w.world.settings().setServing({90, 120, 10});
    Watched<platform::InterstitialAd> interstitial("unit/i");
    w.advance(0.5);
    EXPECT_EQ(interstitial.showAndClose(w),
              "The ad is not shown now: no full-screen ad in the first 120 s of a first launch.");
    EXPECT_TRUE(interstitial.ad.IsLoaded());  // kept for a later show
    // The clock goes from 0.5 to 120.5 s, just past the first 120. No reload is needed here, as
    // the refused ad is still loaded.
    w.advance(120);
    EXPECT_EQ(interstitial.showAndClose(w), kOnScreen);
    // The ad went up at 120.5 and its reload took the clock to 121, so this show comes at 209,
    // only 88.5 s later. The next one, at 210.5, is exactly 90 s later and is allowed.
    w.advance(88);
    EXPECT_EQ(interstitial.showAndClose(w),
              "The ad is not shown now: at most one full-screen ad every 90 s.");
    w.advance(1.5);
    EXPECT_EQ(interstitial.showAndClose(w), kOnScreen);
}

TEST(PlatformAdPacing, RewardedVideosAreTheirOwnButCountedAFewADayForEachUnit) {
    PlatformTestWorld w;
    w.world.settings().setServing({90, 120, 2});
    Watched<platform::RewardedAd> health("unit/r");
    Watched<platform::RewardedAd> other("unit/r2");
    Watched<platform::InterstitialAd> interstitial("unit/i");
    w.advance(130);
    EXPECT_EQ(health.showAndClose(w), kOnScreen);  // the player asked: no cap between them
    EXPECT_EQ(health.showAndClose(w), kOnScreen);
    EXPECT_EQ(health.showAndClose(w),
              "The ad is not shown now: the daily limit of 2 rewarded videos for unit/r is "
              "reached.");
    // The count is kept per unit: unit/r has used its two, while unit/r2 has used none.
    EXPECT_EQ(other.showAndClose(w), kOnScreen);
    // No interstitial straight after a video.
    EXPECT_EQ(interstitial.showAndClose(w),
              "The ad is not shown now: at most one full-screen ad every 90 s.");
}

TEST(PlatformAdPacing, TheVideoNetworkPacesItsInterstitialPlacementAndKeepsItReady) {
    PlatformTestWorld w;
    w.world.settings().setServing({90, 120, 1});
    w.world.pacing().setRewardedPlacements([](const std::string& p) { return p == "reward"; });
    VideoListener l;
    platform::KestrelAds::Initialize("game", false, &l);
    platform::KestrelAds::Load("video", &l);
    platform::KestrelAds::Load("reward", &l);
    w.advance(0.5);
    // At 0.5 s the interstitial placement is refused, which leaves the screen free for the
    // rewarded one; the first-launch wait does not hold that one back.
    platform::KestrelAds::Show("video", &l);
    platform::KestrelAds::Show("reward", &l);
    w.advance(0);
    EXPECT_EQ(l.heard.take(),
              (Strings{"Placement video is not shown now: no full-screen ad in the first 120 s "
                       "of a first launch.",
                       "start reward"}));
    EXPECT_TRUE(w.world.kestrel().isReady("video"));
    w.world.screen().endVideo(platform::KestrelCompletionState::Completed);
    // Loaded again so that the refusal below comes from the daily count and not from a lack of an
    // ad. The placement "video" is not reloaded: its later start uses the ad loaded at the
    // beginning.
    platform::KestrelAds::Load("reward", &l);
    w.advance(200);
    platform::KestrelAds::Show("reward", &l);
    // At 200.5 s the first 120 s are over and the rewarded video began 200 s ago, so neither the
    // wait nor the 90 s cap applies.
    platform::KestrelAds::Show("video", &l);
    w.advance(0);
    EXPECT_EQ(l.heard.take(),
              (Strings{"Placement reward is not shown now: the daily limit of 1 rewarded videos "
                       "for reward is reached.",
                       "start video"}));
}

}  // namespace
