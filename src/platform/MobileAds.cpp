/*
 * Forwards the SDK's static calls to the current StandIns, looked up anew on each call. With none
 * installed, work and completions are dropped and IsInitialized() answers false.
 */
#include "platform/MobileAds.h"

#include "platform/StandIns.h"

namespace platform {

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> completion) {
    auto* world = StandIns::current();
    if (!world) return;
    world->record("ads", "initialize", "ads");
    world->afterDelay([world, completion = std::move(completion)] {
        // Marked before the completion runs, so IsInitialized() already answers true inside it.
        world->markMobileAdsInitialised();
        if (completion) completion(InitializationStatus{});
    });
}

bool MobileAds::IsInitialized() {
    auto* world = StandIns::current();
    return world && world->mobileAdsInitialised();
}

void MobileAds::RunOnMainThread(std::function<void()> work) {
    if (auto* world = StandIns::current()) world->runOnMainThread(std::move(work));
}

}  // namespace platform
