#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "platform/AdEvent.h"

namespace platform {

// What the core of every ad object of the stand-in has: the guard its notices are raised
// under, the two notices of a load and what the load left. Once detached, a load that
// completes reaches nobody.
class AdLoadCore {
public:
    virtual ~AdLoadCore() = default;

    // Clears the notices; a core with notices of its own clears those as well.
    virtual void detach();
    // On the notice thread.
    void finishLoad(bool filled, const std::string& failure);

    mutable std::recursive_mutex guard;
    AdEvent<AdEventArgs> loadedEvent{guard};
    AdEvent<AdFailedToLoadArgs> failedToLoadEvent{guard};
    const void* sender = nullptr;

    std::atomic<bool> loaded{false};
    bool destroyed = false;  // main thread only

protected:
    bool detached() const { return detached_; }  // under the guard

private:
    bool detached_ = false;  // under the guard
};

}  // namespace platform
