#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/AdPacing.h"
#include "platform/AdScreen.h"
#include "platform/NoticeThread.h"
#include "platform/StandInSettings.h"

namespace engine {
class MainThreadQueue;
class Trace;
}  // namespace engine

namespace platform {

class KestrelNetwork;
class AnalyticsBackend;

// The outside world of one app run: the mobile ads SDK, the video-ad network and the
// analytics service share its settings, its notice thread and its screen. The app (the
// window or the runner) creates one before the game starts and keeps it for the run;
// without one, every call into the services is answered by nothing.
class StandIns {
public:
    struct Options {
        NoticeThread::Clock clock;  // default: the wall clock
        NoticeThread::Mode mode = NoticeThread::Mode::FreeRunning;
        engine::MainThreadQueue* mainThread = nullptr;  // default: the engine's
        engine::Trace* trace = nullptr;                 // default: the engine's
    };

    StandIns();
    explicit StandIns(Options options);
    ~StandIns();
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

    // The one of this run, or null.
    static StandIns* current();

    StandInSettings& settings() { return settings_; }
    NoticeThread& notices() { return notices_; }
    AdScreen& screen() { return screen_; }
    AdPacing& pacing() { return pacing_; }
    KestrelNetwork& kestrel() { return *kestrel_; }
    double now() const { return notices_.now(); }

    // A notice after the current load delay, or at once.
    void afterDelay(NoticeThread::Notice notice);
    void soon(NoticeThread::Notice notice);
    // The mobile ads SDK's main-thread executor: runs during a later frame.
    void runOnMainThread(std::function<void()> work);
    // Every call the game makes into a service is a trace `sdk` event.
    void record(const std::string& network, const std::string& op, const std::string& format,
                const std::string& unit = "", const std::string& arg = "");

    // The mobile ads SDK's own initialisation.
    bool mobileAdsInitialised() const;
    void markMobileAdsInitialised();

    // The runner's before-frame step: every notice due by now goes out, and this waits.
    void deliverDue() { notices_.deliverDue(); }
    // Ends delivery for good (before the game's objects go away at the end of a run).
    void stop() { notices_.stop(); }

private:
    engine::MainThreadQueue* mainThread() const;
    engine::Trace* trace() const;

    Options options_;
    StandInSettings settings_;
    NoticeThread notices_;
    AdPacing pacing_{settings_};
    AdScreen screen_;
    std::unique_ptr<KestrelNetwork> kestrel_;
    std::atomic<bool> mobileAdsInitialised_{false};
};

}  // namespace platform
