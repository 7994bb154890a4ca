/*
 * Delivers a load's outcome to its subscribers under one guard, until detach silences it.
 */
#include "platform/AdLoadCore.h"

namespace platform {

void AdLoadCore::detach() {
    std::lock_guard lock(guard);  // waits for a notice being delivered
    detached_ = true;
    loadedEvent.clear();
    failedToLoadEvent.clear();
}

void AdLoadCore::finishLoad(bool filled, const std::string& failure) {
    std::lock_guard lock(guard);
    if (detached_) return;
    // Stored before the notice is raised, so handlers already see the new state.
    loaded = filled;
    if (filled)
        loadedEvent.raise(sender, AdEventArgs{});
    else
        failedToLoadEvent.raise(sender, AdFailedToLoadArgs{failure});
}

}  // namespace platform
