#include "platform/NoticeThread.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>

namespace platform {

namespace {
// Due times are compared with a small tolerance so a delay that lands exactly on a frame
// boundary is delivered before that frame, whatever the rounding of the sums.
constexpr double DueTolerance = 1e-9;
// A free-running thread looks at the clock at least this often while a notice waits.
constexpr double LongestSleepSeconds = 0.02;
constexpr double NothingDue = std::numeric_limits<double>::infinity();
}  // namespace

NoticeThread::NoticeThread(Clock clock, Mode mode)
    : clock_(std::move(clock)), mode_(mode), earliestDue_(NothingDue), inHandDue_(NothingDue) {
    thread_ = std::thread([this] { run(); });
}

NoticeThread::~NoticeThread() {
    stop();
}

NoticeThread::Clock NoticeThread::wallClock() {
    auto origin = std::chrono::steady_clock::now();
    return [origin] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
    };
}

void NoticeThread::setFaultSink(FaultSink sink) {
    std::lock_guard lock(mutex_);
    faultSink_ = std::move(sink);
}

void NoticeThread::schedule(double delaySeconds, Notice notice) {
    double due = clock_() + std::max(0.0, delaySeconds);
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.emplace(Key{due, nextOrder_++}, std::move(notice));
        publishEarliestDue();
    }
    wake_.notify_all();
}

void NoticeThread::deliverDue() {
    double now = clock_();
    // Most frames have nothing due: they leave the thread asleep.
    if (earliestDue_.load(std::memory_order_acquire) > now + DueTolerance) return;
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    roundTrips_.fetch_add(1, std::memory_order_relaxed);
    target_ = now;
    uint64_t ticket = ++requested_;
    wake_.notify_all();
    served_.wait(lock, [&] { return completed_ >= ticket || stopping_; });
}

void NoticeThread::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
        queue_.clear();
        publishEarliestDue();
    }
    wake_.notify_all();
    served_.notify_all();
    if (!thread_.joinable()) return;
    if (isNoticeThread())
        thread_.detach();  // a notice that stops its own thread: it ends when that notice returns
    else
        thread_.join();
}

size_t NoticeThread::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool NoticeThread::popDue(double until, Notice& out) {
    if (queue_.empty() || queue_.begin()->first.first > until + DueTolerance) return false;
    // Until it has been delivered, the notice in hand still counts as due.
    inHandDue_ = queue_.begin()->first.first;
    out = std::move(queue_.begin()->second);
    queue_.erase(queue_.begin());
    return true;
}

void NoticeThread::publishEarliestDue() {
    double earliest = queue_.empty() ? NothingDue : queue_.begin()->first.first;
    earliestDue_.store(std::min(earliest, inHandDue_), std::memory_order_release);
}

void NoticeThread::doneWithInHand() {
    inHandDue_ = NothingDue;
    publishEarliestDue();
}

void NoticeThread::deliver(Notice& notice) {
    // Counted before it runs: one that throws has still been delivered.
    delivered_.fetch_add(1, std::memory_order_acq_rel);
    try {
        notice();
    } catch (const std::exception& fault) {
        FaultSink sink;
        {
            std::lock_guard lock(mutex_);
            sink = faultSink_;
        }
        if (sink) sink(std::string("A listener of an outside service failed: ") + fault.what());
    }
}

void NoticeThread::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (mode_ == Mode::Stepped) {
            wake_.wait(lock, [&] { return stopping_ || requested_ > completed_; });
            if (stopping_) break;
            // Notices delivered now may schedule more that are already due: those go too.
            uint64_t ticket = requested_;
            double until = target_;
            Notice notice;
            while (!stopping_ && popDue(until, notice)) {
                lock.unlock();
                deliver(notice);
                notice = nullptr;
                lock.lock();
                doneWithInHand();
            }
            completed_ = ticket;
            served_.notify_all();
            continue;
        }
        // Free-running: deliver what is due, then sleep until the next due time or news.
        double now = clock_();
        Notice notice;
        if (popDue(now, notice)) {
            lock.unlock();
            deliver(notice);
            notice = nullptr;
            lock.lock();
            doneWithInHand();
            continue;
        }
        if (requested_ > completed_) {
            completed_ = requested_;
            served_.notify_all();
        }
        double sleep = LongestSleepSeconds;
        if (!queue_.empty())
            sleep = std::clamp(queue_.begin()->first.first - now, 0.0, LongestSleepSeconds);
        wake_.wait_for(lock, std::chrono::duration<double>(sleep));
    }
    completed_ = requested_;
    served_.notify_all();
}

}  // namespace platform
