#include "platform/NoticeThread.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace platform {

namespace {
// Due times are compared with a small tolerance so a delay that lands exactly on a frame
// boundary is delivered before that frame, whatever the rounding of the sums.
constexpr double DueTolerance = 1e-9;
// A free-running thread looks at the clock at least this often while a notice waits.
constexpr double LongestSleepSeconds = 0.02;
}  // namespace

NoticeThread::NoticeThread(Clock clock, Mode mode) : clock_(std::move(clock)), mode_(mode) {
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
    }
    wake_.notify_all();
}

void NoticeThread::deliverDue() {
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    target_ = clock_();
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
    out = std::move(queue_.begin()->second);
    queue_.erase(queue_.begin());
    return true;
}

void NoticeThread::deliver(Notice& notice) {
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
