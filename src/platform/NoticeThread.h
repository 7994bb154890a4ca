#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace platform {

// The outside services' own thread: notices (a load that completed, an ad that closed) are
// handed to it with a delay and delivered from it, never from the caller's thread.
//
// Free-running, it delivers each notice as soon as the clock reaches its due time, as a
// real SDK would. Stepped, it delivers only when the main thread asks with deliverDue(),
// which waits until every notice due by then has gone out, so that a scripted run sees
// the same notices in the same frames every time. The two threads meet only when something
// is due: the earliest due time is kept where the caller can read it without the lock.
class NoticeThread {
public:
    using Clock = std::function<double()>;  // seconds; read on the thread that schedules
    using Notice = std::function<void()>;
    using FaultSink = std::function<void(const std::string&)>;
    enum class Mode { FreeRunning, Stepped };

    NoticeThread(Clock clock, Mode mode);
    ~NoticeThread();
    NoticeThread(const NoticeThread&) = delete;
    NoticeThread& operator=(const NoticeThread&) = delete;

    // Any thread. Notices with the same due time go out in the order they were scheduled.
    void schedule(double delaySeconds, Notice notice);
    // Blocks until every notice due by the clock's reading now has been delivered (in
    // either mode). Returns at once, without waking the thread, when nothing is due.
    // Must not be called from the notice thread itself.
    void deliverDue();
    // Stops the thread; notices still pending are dropped. Called by the destructor too.
    void stop();

    size_t pending() const;
    // How many times deliverDue has had to wait for the thread.
    uint64_t roundTrips() const { return roundTrips_.load(std::memory_order_relaxed); }
    // How many notices have gone out so far.
    uint64_t delivered() const { return delivered_.load(std::memory_order_acquire); }
    bool isNoticeThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    Mode mode() const { return mode_; }
    double now() const { return clock_(); }
    // Where a notice that throws is reported; the thread goes on with the next one.
    void setFaultSink(FaultSink sink);

    // A wall clock in seconds since its creation, for the window.
    static Clock wallClock();

private:
    using Key = std::pair<double, uint64_t>;  // due time, order of scheduling

    void run();
    bool popDue(double until, Notice& out);
    void deliver(Notice& notice);
    void publishEarliestDue();  // with the lock held, as is the next
    void doneWithInHand();

    Clock clock_;
    const Mode mode_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable served_;
    std::map<Key, Notice> queue_;
    uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    // Stepped delivery: the main thread asks for everything due by `target_`.
    uint64_t requested_ = 0;
    uint64_t completed_ = 0;
    double target_ = 0;
    FaultSink faultSink_;
    // The earliest due time of a notice not yet delivered, the one in hand included.
    std::atomic<double> earliestDue_;
    double inHandDue_;
    std::atomic<uint64_t> roundTrips_{0};
    std::atomic<uint64_t> delivered_{0};
    std::thread thread_;
};

}  // namespace platform
