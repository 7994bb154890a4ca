#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Engine.h"
#include "platform/KestrelAds.h"
#include "platform/StandIns.h"
#include "services/AllAdsSettings.h"
#include "state/PrefKeys.h"

// Thousands of ad notices arrive on the stand-ins' own thread while frames run, as they do
// in the window; the ThreadSanitizer build runs this suite (scripts/test.sh).
namespace {

using engine::Engine;
using engine::GameObject;
using platform::NoticeThread;
using services::AllAdsSettings;

// Counts log lines by text, from any thread.
struct LineCounter {
    std::mutex mutex;
    std::map<std::string, int> lines;

    void add(const std::string& text) {
        std::lock_guard lock(mutex);
        ++lines[text];
    }
    int prefixed(const std::string& prefix) {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const auto& [text, count] : lines)
            if (text.rfind(prefix, 0) == 0) n += count;
        return n;
    }
};

struct StressWorld {
    Engine engine;
    LineCounter log;
    std::atomic<int> sdkCalls{0};
    std::unique_ptr<platform::StandIns> outside;
    std::shared_ptr<AllAdsSettings> facade;

    explicit StressWorld(NoticeThread::Mode mode) {
        platform::StandIns::Options options;
        options.mode = mode;
        if (mode == NoticeThread::Mode::Stepped)
            options.clock = [this] { return engine.time().realTime; };
        outside = std::make_unique<platform::StandIns>(std::move(options));
        outside->settings().setDelaySeconds(0);
        engine.log().addSink([this](engine::LogLevel, const std::string& text) { log.add(text); });
        engine.trace().addListener([this](const std::string& kind, const auto&) {
            if (kind == "sdk") ++sdkCalls;
        });
        engine.setSceneBuilder([this](Engine& e, const std::string&) {
            auto object = std::make_shared<GameObject>("Ads");
            facade =
                std::static_pointer_cast<AllAdsSettings>(AllAdsSettings::StaticClass().create());
            facade->isShowLogs = true;
            facade->BannerAdUnitId = "banner";
            facade->RectBannerAdUnitId = "rect";
            facade->interstitialAdUnitId = "interstitial";
            facade->interstitialAdUnitIdSplash = "splash";
            facade->rewardedAdUnitId = "rewarded";
            facade->kestrelId = "game";
            facade->VIDEO_PLACEMENT = "video";
            facade->REWARDED_VIDEO_PLACEMENT = "rewardedVideo";
            object->attach(facade);
            e.addRoot(object);
        });
        engine.loadSceneNow("MainMenu");  // rewards there pay cash
    }
    ~StressWorld() {
        outside->stop();  // nothing more may reach the facade as the world goes
        engine.shutdown();
    }

    void frame() {
        if (outside->notices().mode() == NoticeThread::Mode::Stepped) outside->deliverDue();
        engine.frame(1.0 / 60);
    }

    // The player's part between two frames: ask for ads, and end whatever is on screen.
    void play() {
        auto& screen = outside->screen();
        facade->ShowInterstitialAd2();
        facade->ShowKestrelRewardedVideo();
        facade->ShowBannerAd(services::AdPosition::Top);
        facade->HideBannerAd();
        if (auto ad = screen.showing()) {
            if (ad->network() == "video")
                screen.endVideo(platform::KestrelCompletionState::Completed);
            else if (ad->offersReward() && screen.reward())
                screen.close();
            else
                screen.close();
        }
        // A steady stream of load notices besides.
        platform::KestrelAds::Load(facade->VIDEO_PLACEMENT, facade.get());
    }

    void run(int frames) {
        this->frame();  // the facade's first frame: the boot batch
        facade->initMainMenuADs();
        for (int i = 0; i < frames; ++i) {
            play();
            this->frame();
        }
        // Let everything still in flight land, then its main-thread work run.
        for (int i = 0; i < 5; ++i) {
            outside->deliverDue();
            engine.frame(1.0 / 60);
        }
    }
};

void expectConsistent(StressWorld& w, int frames) {
    int rewardLines = w.log.prefixed("RewardedAd Reward received");
    int loadLines = w.log.prefixed("Load Success: ");
    EXPECT_GE(loadLines, frames);
    EXPECT_GT(rewardLines, 0);
    // Every grant ran once on the main thread: no reward lost, none paid twice.
    EXPECT_EQ(w.engine.prefs().GetInt(state::keys::Cash),
              AllAdsSettings::kRewardCash * rewardLines);
    EXPECT_EQ(w.log.prefixed("Load Failed"), 0);
    EXPECT_GT(w.sdkCalls.load(), frames);
}

TEST(AdsStress, NoticesFromTheStandInThreadWhileFramesRun) {
    constexpr int kFrames = 4000;
    StressWorld w(NoticeThread::Mode::FreeRunning);
    w.run(kFrames);
    expectConsistent(w, kFrames);
}

TEST(AdsStress, SteppedDeliveryBeforeEachFrame) {
    constexpr int kFrames = 2000;
    StressWorld w(NoticeThread::Mode::Stepped);
    w.run(kFrames);
    expectConsistent(w, kFrames);
    // Stepped, every cycle closes within a frame or two: the interstitial is shown often.
    EXPECT_GT(w.log.prefixed("InterstitialAd Closed event received"), kFrames / 4);
}

}  // namespace
