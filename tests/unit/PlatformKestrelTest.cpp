#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTestWorld.h"
#include "platform/KestrelAds.h"
#include "platform/KestrelNetwork.h"

namespace {

using platform::FillFormat;
using platform::KestrelAds;
using platform::KestrelCompletionState;
using Strings = std::vector<std::string>;

// One listener for all three kinds of notice, writing each down.
struct Listener : platform::KestrelInitListener,
                  platform::KestrelLoadListener,
                  platform::KestrelShowListener {
    // All three kinds of notice land in this one list, so a test can check their order relative to
    // each other.
    Heard heard;
    void OnInitializationComplete() override { heard.note("init"); }
    void OnInitializationFailed(platform::KestrelInitError e, const std::string& m) override {
        // The message is kept here only; the load and show handlers drop theirs, so those checks
        // rest on the error name.
        heard.note(std::string("init failed ") + platform::kestrelErrorName(e) + " " + m);
    }
    void OnKestrelAdsAdLoaded(const std::string& p) override { heard.note("loaded " + p); }
    void OnKestrelAdsFailedToLoad(const std::string& p, platform::KestrelLoadError e,
                                  const std::string&) override {
        heard.note("load failed " + p + " " + platform::kestrelErrorName(e));
    }
    void OnKestrelAdsShowFailure(const std::string& p, platform::KestrelShowError e,
                                 const std::string&) override {
        heard.note("show failed " + p + " " + platform::kestrelErrorName(e));
    }
    void OnKestrelAdsShowStart(const std::string& p) override { heard.note("start " + p); }
    void OnKestrelAdsShowClick(const std::string& p) override { heard.note("click " + p); }
    void OnKestrelAdsShowComplete(const std::string& p, KestrelCompletionState s) override {
        heard.note("complete " + p + " " + platform::kestrelStateName(s));
    }
};

TEST(PlatformKestrel, InitialisesAfterTheDelayOrFailsAsTheFillSays) {
    for (bool filled : {true, false}) {
        SCOPED_TRACE(filled);
        PlatformTestWorld w;
        Listener l;
        w.world.settings().setFill(FillFormat::VideoInit, filled);
        KestrelAds::Initialize("game", false, &l);
        // Initialisation is expected to take 0.5 s: at 0.4 there is no answer yet, and the next
        // 0.1 brings it, whether success or failure.
        w.advance(0.4);
        EXPECT_FALSE(KestrelAds::IsInitialized());
        w.advance(0.1);
        EXPECT_EQ(KestrelAds::IsInitialized(), filled);
        EXPECT_EQ(
            l.heard.take(),
            Strings{filled ? "init"
                           : "init failed INTERNAL_ERROR The network could not be initialised."});
        EXPECT_TRUE(l.heard.offMainThread);
        EXPECT_EQ(w.calls, Strings{"video initialize video"});
    }
}

TEST(PlatformKestrel, LoadsStartedDuringInitialisationWaitForIt) {
    PlatformTestWorld w;
    Listener l;
    KestrelAds::Load("early", &l);  // nothing initialising yet: it fails
    KestrelAds::Initialize("game", false, &l);
    KestrelAds::Load("rewardedVideo", &l);
    // Set after the rewardedVideo load and before the video one; only the video load is expected
    // to end in NO_FILL.
    w.world.settings().setFill(FillFormat::Video, false);
    KestrelAds::Load("video", &l);
    // One step answers everything asked for since Initialize: init goes first, then the two
    // waiting loads in the order they were made.
    w.advance(0.5);
    EXPECT_EQ(l.heard.take(), (Strings{"load failed early INITIALIZE_FAILED", "init",
                                       "loaded rewardedVideo", "load failed video NO_FILL"}));
    EXPECT_TRUE(w.world.kestrel().isReady("rewardedVideo"));
    EXPECT_FALSE(w.world.kestrel().isReady("video"));
}

TEST(PlatformKestrel, AReadyPlacementPlaysOnceUntilTheUserEndsIt) {
    const std::pair<KestrelCompletionState, const char*> endings[] = {
        {KestrelCompletionState::Completed, "COMPLETED"},
        {KestrelCompletionState::Skipped, "SKIPPED"},
        {KestrelCompletionState::Unknown, "UNKNOWN"},
    };
    for (auto [state, name] : endings) {
        SCOPED_TRACE(name);
        PlatformTestWorld w;
        Listener l;
        // Comes before Initialize, so it makes the first entry in w.calls, checked at the end. Any
        // notice from it is discarded by the take below.
        KestrelAds::Show("video", &l);
        KestrelAds::Initialize("game", false, &l);
        KestrelAds::Load("video", &l);
        w.advance(0.5);
        l.heard.take();
        KestrelAds::Show("other", &l);
        KestrelAds::Show("video", &l);
        KestrelAds::Show("video", &l);  // the screen is taken
        // Starting the show uses the placement up at once; no clock step has run since Show.
        EXPECT_FALSE(w.world.kestrel().isReady("video"));
        EXPECT_TRUE(w.world.screen().click());
        EXPECT_FALSE(w.world.screen().close());  // a video ends by playing out or skipping
        EXPECT_TRUE(w.world.screen().endVideo(state));
        EXPECT_FALSE(w.world.screen().busy());
        KestrelAds::Show("video", &l);
        // The show notices are due without delay, so a step of zero seconds delivers all six, in
        // the order they were raised.
        w.advance(0);
        EXPECT_EQ(l.heard.take(),
                  (Strings{"show failed other NOT_READY", "start video",
                           "show failed video ALREADY_SHOWING", "click video",
                           std::string("complete video ") + name, "show failed video NOT_READY"}));
        EXPECT_EQ(w.calls[0], "video show video video");
    }
}

TEST(PlatformKestrel, AFailedShowAndAForgottenListener) {
    PlatformTestWorld w;
    Listener l;
    KestrelAds::Initialize("game", false, &l);
    KestrelAds::Load("video", &l);
    w.advance(0.5);
    KestrelAds::Show("video", &l);
    EXPECT_TRUE(w.world.screen().failVideo());
    w.advance(0);
    EXPECT_EQ(l.heard.take(), (Strings{"init", "loaded video", "start video",
                                       "show failed video VIDEO_PLAYER_ERROR"}));
    KestrelAds::Load("video", &l);
    // The load is already under way with its answer still to come. Forgetting the listener now
    // silences that answer but does not cancel the load.
    KestrelAds::Forget(&l);
    w.advance(1);
    EXPECT_TRUE(l.heard.take().empty());
    EXPECT_TRUE(w.world.kestrel().isReady("video"));  // the network loaded it all the same
    EXPECT_EQ(w.calls, (Strings{"video initialize video", "video load video video",
                                "video show video video", "video load video video"}));
}

TEST(PlatformKestrel, TestModeAlwaysFills) {
    PlatformTestWorld w;
    Listener l;
    w.world.settings().setFill(FillFormat::Video, false);
    // The second argument turns test mode on. With false, the same fill setting gives NO_FILL, as
    // in the test of loads during initialisation.
    KestrelAds::Initialize("game", true, &l);
    KestrelAds::Load("video", &l);
    w.advance(0.5);
    EXPECT_EQ(l.heard.take(), (Strings{"init", "loaded video"}));
}

}  // namespace
