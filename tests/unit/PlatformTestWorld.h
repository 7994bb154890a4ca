#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Trace.h"
#include "platform/StandIns.h"

// The outside services on a clock the test moves by hand, delivering notices only when
// the test steps, with the calls made into them written down as "network op format unit arg".
struct PlatformTestWorld {
    double clock = 0;
    engine::MainThreadQueue mainThread;
    engine::Trace trace;
    std::vector<std::string> calls;
    platform::StandIns world;

    PlatformTestWorld() : world(options()) {
        trace.addListener([this](const std::string& kind, const engine::Trace::Fields& f) {
            if (kind != "sdk")
                return;
            std::string line = f["network"].get<std::string>() + " " + f["op"].get<std::string>() +
                               " " + f["format"].get<std::string>();
            for (const char* key : {"unit", "arg"})
                if (!f[key].get<std::string>().empty())
                    line += " " + f[key].get<std::string>();
            calls.push_back(line);
        });
    }

    // Moves the clock on and lets the notice thread deliver what is due.
    void advance(double seconds) {
        clock += seconds;
        world.deliverDue();
    }
    void drainMainThread() {
        mainThread.drain([](std::function<void()>& work) { work(); });
    }

private:
    platform::StandIns::Options options() {
        platform::StandIns::Options o;
        o.clock = [this] { return clock; };
        o.mode = platform::NoticeThread::Mode::Stepped;
        o.mainThread = &mainThread;
        o.trace = &trace;
        return o;
    }
};

// What handlers heard, from whichever thread they ran on.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> notices;
    std::atomic<bool> offMainThread{true};
    std::thread::id mainThread = std::this_thread::get_id();

    void note(const std::string& notice) {
        if (std::this_thread::get_id() == mainThread)
            offMainThread = false;
        std::lock_guard lock(mutex);
        notices.push_back(notice);
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        auto out = std::move(notices);
        notices.clear();
        return out;
    }
};
