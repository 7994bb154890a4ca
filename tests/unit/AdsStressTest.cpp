#include <gtest/gtest.h>

#include "AdsTestWorld.h"
#include "engine/Engine.h"
#include "menu/GamePlayManager.h"
#include "platform/KestrelAds.h"
#include "platform/StandIns.h"
#include "services/AllAdsSettings.h"
#include "state/PrefKeys.h"

// Thousands of ad notices arrive on the stand-ins' own thread while frames run, as they do
// in the window; the ThreadSanitizer build runs this suite (scripts/test.sh).
namespace {

using platform::NoticeThread;
using services::AllAdsSettings;

// The player's part between two frames: ask for ads, and end whatever is on screen.
void play(AdsTestWorld& w) {
    auto& screen = w.outside->screen();
    auto& facade = *w.facade;
    facade.ShowInterstitialAd2();
    facade.ShowKestrelRewardedVideo();
    facade.ShowBannerAd(services::AdPosition::Top);
    facade.HideBannerAd();
    if (auto ad = screen.showing()) {
        if (ad->network() == "video")
            screen.endVideo(platform::KestrelCompletionState::Completed);
        else if (ad->offersReward() && screen.reward())
            screen.close();
        else
            screen.close();
    }
    // A steady stream of load notices besides.
    facade.LoadKestrelPlacement(facade.VIDEO_PLACEMENT);
}

void run(AdsTestWorld& w, int frames) {
    w.engine.loadSceneNow("MainMenu");  // rewards there pay cash
    w.frame();                          // the facade's first frame: the boot batch
    w.facade->initMainMenuADs();
    for (int i = 0; i < frames; ++i) {
        play(w);
        w.frame();
    }
    // Let everything still in flight land, then its main-thread work run.
    for (int i = 0; i < 5; ++i) {
        w.outside->deliverDue();
        w.engine.frame(1.0 / 60);
    }
}

void expectConsistent(AdsTestWorld& w, int frames) {
    int rewardLines = w.countLines("RewardedAd Reward received");
    int loadLines = w.countLines("Load Success: ");
    EXPECT_GE(loadLines, frames);
    EXPECT_GT(rewardLines, 0);
    // Every grant ran once on the main thread: no reward lost, none paid twice.
    EXPECT_EQ(w.engine.prefs().GetInt(state::keys::Cash),
              menu::GamePlayManager::kRewardCash * rewardLines);
    EXPECT_EQ(w.countLines("Load Failed"), 0);
    EXPECT_GT(w.countCalls(""), frames);
}

TEST(AdsStress, NoticesFromTheStandInThreadWhileFramesRun) {
    constexpr int kFrames = 4000;
    AdsTestWorld w(NoticeThread::Mode::FreeRunning);
    run(w, kFrames);
    expectConsistent(w, kFrames);
}

TEST(AdsStress, SteppedDeliveryBeforeEachFrame) {
    constexpr int kFrames = 2000;
    AdsTestWorld w(NoticeThread::Mode::Stepped);
    run(w, kFrames);
    expectConsistent(w, kFrames);
    // Stepped, every cycle closes within a frame or two: the interstitial is shown often.
    EXPECT_GT(w.countLines("InterstitialAd Closed event received"), kFrames / 4);
}

}  // namespace
