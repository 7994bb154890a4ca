/*
 * Forwards the game's static calls to the video network of the current StandIns. Without one the
 * calls do nothing and listeners hear nothing, not even a failure.
 */
#include "platform/KestrelAds.h"

#include "platform/KestrelNetwork.h"
#include "platform/StandIns.h"

namespace platform {

void KestrelAds::Initialize(const std::string& gameId, bool testMode,
                            KestrelInitListener* listener) {
    if (auto* world = StandIns::current()) world->kestrel().initialize(gameId, testMode, listener);
}

bool KestrelAds::IsInitialized() {
    auto* world = StandIns::current();
    return world && world->kestrel().isInitialized();
}

void KestrelAds::Load(const std::string& placement, KestrelLoadListener* listener) {
    if (auto* world = StandIns::current()) world->kestrel().load(placement, listener);
}

void KestrelAds::Show(const std::string& placement, KestrelShowListener* listener) {
    if (auto* world = StandIns::current()) world->kestrel().show(placement, listener);
}

// Expects the address of the complete object, as KestrelNetwork::enrol() stores it; a pointer to
// one of several listener bases could differ and match nothing.
void KestrelAds::ForgetObject(const void* mostDerived) {
    if (auto* world = StandIns::current()) world->kestrel().forget(mostDerived);
}

}  // namespace platform
