#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "platform/AdEvent.h"
#include "platform/AdPosition.h"
#include "platform/AdSize.h"

namespace platform {

// The part of a banner that its notices reach. It outlives the banner object while
// notices are pending; once the banner is destroyed or dropped they reach nobody.
class BannerCore {
public:
    BannerCore(std::string unit, AdSize size, AdPosition position)
        : unit(std::move(unit)), size(size), position(position) {}

    const char* format() const { return size.isMediumRectangle() ? "mrec" : "banner"; }
    void detach();
    // On the notice thread.
    void finishLoad(bool filled, const std::string& failure);

    mutable std::recursive_mutex guard;
    AdEvent<AdEventArgs> loadedEvent{guard};
    AdEvent<AdFailedToLoadArgs> failedToLoadEvent{guard};
    const void* sender = nullptr;

    // Main thread only.
    const std::string unit;
    const AdSize size;
    AdPosition position;
    bool shownByGame = true;  // a new banner is shown until the game hides it
    bool destroyed = false;

    std::atomic<bool> loaded{false};

private:
    bool detached_ = false;  // under the guard
};

}  // namespace platform
