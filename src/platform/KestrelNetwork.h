#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/KestrelTypes.h"

namespace platform {

class StandIns;

// The video-ad network: initialised once with a game identifier, then placements are
// loaded and shown; every outcome reaches the listener passed with the call, on the
// network's notice thread. A listener that goes away says so with forget(), after which
// nothing reaches it.
class KestrelNetwork {
public:
    explicit KestrelNetwork(StandIns& world) : world_(world) {}

    void initialize(const std::string& gameId, bool testMode, KestrelInitListener* listener);
    bool isInitialized() const { return initialized_; }
    void load(const std::string& placement, KestrelLoadListener* listener);
    void show(const std::string& placement, KestrelShowListener* listener);
    // Blocks while a notice is being delivered to that listener.
    void forget(const void* listener);
    template <class Listener>
    void forget(const Listener* listener) {
        forget(dynamic_cast<const void*>(listener));
    }

    // Placements loaded and not yet shown.
    bool isReady(const std::string& placement) const;
    // The user's part, for the ad on screen (through AdScreen).
    void endShow(const std::string& placement, KestrelShowListener* listener,
                 KestrelCompletionState state);
    void failShow(const std::string& placement, KestrelShowListener* listener);
    void clickShow(const std::string& placement, KestrelShowListener* listener);

private:
    template <class Listener>
    const void* enrol(Listener* listener);
    // After the delay, on the notice thread: `change` updates the network, then `tell`
    // reaches the listener if it is still there.
    template <class Listener, class Change, class Tell>
    void notifyAfter(double delay, Listener* listener, Change change, Tell tell);
    template <class Listener, class Tell>
    void tellAfter(double delay, Listener* listener, Tell tell) {
        notifyAfter(
            delay, listener, [] {}, std::move(tell));
    }

    StandIns& world_;
    mutable std::recursive_mutex guard_;
    std::set<const void*> listeners_;
    std::set<std::string> ready_;
    std::atomic<bool> initialized_{false};
    std::atomic<bool> testMode_{false};
};

}  // namespace platform
