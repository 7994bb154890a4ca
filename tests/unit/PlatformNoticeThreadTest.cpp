/*
 * Tests the thread that hands notices to listeners, in both of its modes. In stepped mode notices
 * go out only when deliverDue is called and the test's own clock has reached their due time, so
 * order and timing can be checked exactly. In free-running mode the thread delivers by itself on
 * the wall clock, and deliverDue only waits for it to catch up. The stepped tests share the
 * SteppedThread helper, and the free-running ones use atomics, as their handlers run on another
 * thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/NoticeThread.h"

namespace {

using platform::NoticeThread;

// A stepped notice thread with a clock set by hand. Notices made by its schedule write down their
// name and the thread they ran on; the mutex guards both lists, which the notice thread fills and
// the test reads.
struct SteppedThread {
    double clock = 0;
    NoticeThread thread{[this] { return clock; }, NoticeThread::Mode::Stepped};
    std::mutex mutex;
    std::vector<std::string> delivered;
    std::vector<std::thread::id> threads;

    void schedule(double delay, const std::string& name) {
        // The name is captured by value because the notice runs after this call has returned.
        thread.schedule(delay, [this, name] {
            std::lock_guard lock(mutex);
            delivered.push_back(name);
            threads.push_back(std::this_thread::get_id());
        });
    }
    std::vector<std::string> at(double time) {
        // The time is absolute, not a step: at(0.2) after at(0.1) moves the clock on by 0.1.
        clock = time;
        thread.deliverDue();
        // Locked only after deliverDue has returned. The handlers take the same mutex, so holding
        // it during delivery would block them while this thread waits for them.
        std::lock_guard lock(mutex);
        auto out = std::move(delivered);
        // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
        delivered.clear();
        return out;
    }
};

TEST(PlatformNoticeThread, SteppedDeliversOnlyWhatIsDueInDueThenSchedulingOrder) {
    SteppedThread t;
    t.schedule(0.5, "late");
    t.schedule(0.2, "first");
    t.schedule(0.2, "second");
    t.schedule(0, "now");
    EXPECT_EQ(t.at(0), (std::vector<std::string>{"now"}));
    EXPECT_EQ(t.at(0.1), (std::vector<std::string>{}));
    EXPECT_EQ(t.at(0.2), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(t.at(0.49), (std::vector<std::string>{}));
    // A due time reached by summing frame lengths still counts as reached.
    double sum = 0;
    // Thirty steps of 1/60 make 0.5 on paper, but the rounded sum may miss it slightly, so due
    // times need a small tolerance.
    for (int i = 0; i < 30; ++i)
        sum += 1.0 / 60;
    EXPECT_EQ(t.at(sum), (std::vector<std::string>{"late"}));
    EXPECT_EQ(t.thread.pending(), 0u);
    // This list is not emptied by at, so it covers all four notices.
    for (auto id : t.threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

// The main thread waits for the notice thread only on a step where something is due.
TEST(PlatformNoticeThread, SteppedMeetsTheThreadOnlyWhenANoticeIsDue) {
    SteppedThread t;
    EXPECT_EQ(t.at(0), (std::vector<std::string>{}));
    EXPECT_EQ(t.thread.roundTrips(), 0u);  // nothing scheduled at all
    t.schedule(0.5, "late");
    t.schedule(0.2, "early");
    struct Step {
        double time;
        std::vector<std::string> delivered;
        uint64_t roundTrips;  // so far
    } steps[] = {
        {0.1, {}, 0},       {0.2 - 1e-12, {"early"}, 1},  // within the tolerance of its due time
        {0.3, {}, 1},       {0.49, {}, 1},
        {0.5, {"late"}, 2}, {0.6, {}, 2},
        {100, {}, 2},
    };
    // The count is cumulative and rises only when something goes out: 0 at 0.1, 1 once "early" is
    // delivered, 2 once "late" is, and still 2 at 100.
    for (const Step& s : steps) {
        EXPECT_EQ(t.at(s.time), s.delivered) << "at " << s.time;
        EXPECT_EQ(t.thread.roundTrips(), s.roundTrips) << "at " << s.time;
    }
    // A notice that schedules another one due later leaves it for a later meeting.
    t.thread.schedule(0, [&] { t.schedule(1, "follow-up"); });
    // The outer notice runs in this step but records no name, so the list is empty. It puts the
    // follow-up at 100 + 1 = 101.
    EXPECT_EQ(t.at(100), (std::vector<std::string>{}));
    EXPECT_EQ(t.at(100.5), (std::vector<std::string>{}));
    EXPECT_EQ(t.at(101), (std::vector<std::string>{"follow-up"}));
    // Two earlier meetings, one at 100 and one at 101; the step to 100.5 adds none.
    EXPECT_EQ(t.thread.roundTrips(), 4u);
}

TEST(PlatformNoticeThread, NoticesScheduledByANoticeGoOutInTheSameStepWhenDue) {
    SteppedThread t;
    // The follow-up has no delay, so it is already due when the outer notice queues it, and the
    // same step delivers it.
    t.thread.schedule(0, [&] { t.schedule(0, "follow-up"); });
    t.schedule(1, "later");
    EXPECT_EQ(t.at(0), (std::vector<std::string>{"follow-up"}));
    EXPECT_EQ(t.thread.pending(), 1u);
}

TEST(PlatformNoticeThread, AThrowingNoticeIsReportedAndTheNextStillGoes) {
    SteppedThread t;
    std::vector<std::string> faults;
    t.thread.setFaultSink([&](const std::string& text) { faults.push_back(text); });
    t.thread.schedule(0, [] { throw std::runtime_error("listener broke"); });
    t.schedule(0, "next");
    // The exception has to be caught on the notice thread; one that escaped a thread's function
    // would end the whole process.
    EXPECT_EQ(t.at(0), (std::vector<std::string>{"next"}));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("listener broke"), std::string::npos);
}

TEST(PlatformNoticeThread, StopDropsWhatIsPendingAndRefusesMore) {
    SteppedThread t;
    t.schedule(1, "never");
    t.thread.stop();
    t.schedule(0, "after stop");
    EXPECT_EQ(t.thread.pending(), 0u);
    EXPECT_EQ(t.at(5), (std::vector<std::string>{}));  // returns at once once stopped
}

TEST(PlatformNoticeThread, FreeRunningDeliversByItselfOnTheWallClock) {
    NoticeThread thread(NoticeThread::wallClock(), NoticeThread::Mode::FreeRunning);
    std::atomic<int> delivered{0};
    std::atomic<bool> onOtherThread{false};
    auto main = std::this_thread::get_id();
    for (int i = 0; i < 3; ++i)
        thread.schedule(0.01 * i, [&] {
            // Stored before the count goes up, so once the loop below sees 3 this flag is already
            // set.
            onOtherThread = std::this_thread::get_id() != main;
            ++delivered;
        });
    // The notices are due within about 20 ms; the limit makes a thread that never delivers fail
    // the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (delivered < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(delivered, 3);
    EXPECT_TRUE(onOtherThread);
    // deliverDue in this mode waits until what is due now has gone.
    thread.schedule(0, [&] { ++delivered; });
    thread.deliverDue();
    EXPECT_EQ(delivered, 4);
}

TEST(PlatformNoticeThread, FreeRunningDeliverDueWaitsForTheNoticeInHand) {
    NoticeThread thread(NoticeThread::wallClock(), NoticeThread::Mode::FreeRunning);
    std::atomic<bool> started{false}, finished{false};
    thread.schedule(0, [&] {
        started = true;
        // Keeps the notice running long enough for deliverDue to be called in the middle of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        finished = true;
    });
    while (!started)
        std::this_thread::yield();
    // The queue is empty now, yet the notice taken from it is still going out.
    thread.deliverDue();
    EXPECT_TRUE(finished);
}

}  // namespace
