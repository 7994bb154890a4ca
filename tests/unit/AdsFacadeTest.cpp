#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "AdsTestWorld.h"
#include "menu/GamePlayManager.h"
#include "platform/StandIns.h"
#include "services/AllAdsSettings.h"

namespace {

using platform::NoticeThread;
using services::AllAdsSettings;

TEST(AdsFacade, ASecondFacadeInALaterSceneRemovesItselfAndStartsNothing) {
    AdsTestWorld w(NoticeThread::Mode::Stepped, 0.5);
    w.facadeObjectByScene["MainMenu"] = "SecondAds";
    w.engine.loadSceneNow("splash");
    auto first = w.facade;
    w.frames(2);
    w.engine.loadSceneNow("MainMenu");
    auto second = w.facade;
    w.frames(60);
    EXPECT_EQ(AllAdsSettings::Instance.lock(), first);
    int secondObjects = 0, firstObjects = 0;
    w.engine.walk([&](engine::GameObject& o, bool) {
        secondObjects += o.name == "SecondAds";
        firstObjects += o.name == "Ads";
    });
    EXPECT_EQ(secondObjects, 0);
    EXPECT_EQ(firstObjects, 1);  // kept across the scene change
    EXPECT_FALSE(second->started);
    EXPECT_EQ(w.countCalls("initialize:ads"), 1);
    EXPECT_EQ(w.countCalls("check:analytics"), 1);
    EXPECT_EQ(w.countCalls("enable:analytics"), 1);
    EXPECT_EQ(w.countCalls("create:banner"), 1);
}

// Notice handlers run on the stand-ins' thread and only set flags and write lines: every
// ad object the notices cause to be made, loaded or shown is made on the main thread,
// during a frame.
TEST(AdsFacade, WhatNoticesCauseHappensOnTheMainThread) {
    AdsTestWorld w(NoticeThread::Mode::Stepped, 0.5);
    w.engine.loadSceneNow("MainMenu");
    w.frame();
    w.facade->initMainMenuADs();
    w.frames(70);  // initialised, everything loaded
    auto& screen = w.outside->screen();
    w.facade->ShowInterstitialAd2();
    screen.close();
    w.outside->deliverDue();  // the closed notice: its handler queues the new interstitial
    EXPECT_EQ(w.countLines("InterstitialAd Closed event received"), 1);
    EXPECT_EQ(w.countCalls("create:interstitial:interstitial"), 1);
    w.engine.frame(1.0 / 60);  // the frame runs the queued work
    EXPECT_EQ(w.countCalls("create:interstitial:interstitial"), 2);

    w.facade->ShowKestrelRewardedVideo();
    screen.endVideo(platform::KestrelCompletionState::Completed);
    w.facade->ShowRewardedAd();
    w.frames(2);
    screen.reward();
    screen.close();
    w.frames(70);
    EXPECT_EQ(w.engine.prefs().GetInt("Cash"), 2 * menu::GamePlayManager::kRewardCash);

    int offMain = 0;
    for (const auto& line : w.lines)
        offMain += !line.onMainThread;
    EXPECT_GT(offMain, 10);  // the notices' lines
    // The analytics check's answer too: collection is switched on from the main thread.
    EXPECT_EQ(w.countCalls("enable:analytics"), 1);
    for (const auto& call : w.sdkCalls)
        EXPECT_TRUE(call.onMainThread) << call.text;
}

}  // namespace

namespace {

// A service call that throws: the outside world is made to fail at the call named.
void throwAt(AdsTestWorld& w, const std::string& call) {
    w.engine.trace().addListener([call](const std::string& kind, const auto& f) {
        if (kind == "sdk" &&
            f["op"].template get<std::string>() + ":" + f["format"].template get<std::string>() ==
                call)
            throw std::runtime_error("boom");
    });
}

TEST(AdsFacade, AnSdkStartThatThrowsIsCaughtAndOptionallyLogged) {
    for (bool showLogs : {true, false}) {
        AdsTestWorld w(NoticeThread::Mode::Stepped, 0.5);
        throwAt(w, "initialize:ads");
        w.showLogs = showLogs;
        w.engine.loadSceneNow("splash");
        // One catch holds both steps: the analytics start after a failed SDK start is skipped.
        EXPECT_EQ(w.countCalls("check:analytics"), 0);
        EXPECT_EQ(w.countLines("Exception Generatedboom"), showLogs ? 1 : 0);
        w.frames(40);  // the game goes on: the boot batch still asks for its ads
        EXPECT_EQ(w.countCalls("create:banner"), 1);
    }
}

TEST(AdsFacade, AnAnalyticsCallThatThrowsIsCaughtAndOptionallyLogged) {
    for (const char* call : {"check:analytics", "log:analytics"}) {
        AdsTestWorld w(NoticeThread::Mode::Stepped, 0.5);
        throwAt(w, call);
        w.engine.loadSceneNow("splash");
        w.frames(40);
        w.facade->LogEvent("custom_event");
        EXPECT_EQ(w.countLines("Exception Generatedboom"), 1) << call;
        bool logged = std::string(call) != "log:analytics";
        EXPECT_EQ(w.countLines("Logging an Event: custom_event"), logged ? 1 : 0) << call;
    }
}

}  // namespace
