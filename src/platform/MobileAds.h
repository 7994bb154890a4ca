#pragma once

#include <functional>
#include <string>

namespace platform {

struct InitializationStatus {
    bool ready = true;
};

// The mobile ads SDK's entry points: its initialisation, its main-thread executor and the
// sample unit identifiers that debug builds load instead of the real ones.
class MobileAds {
public:
    static constexpr const char* SampleBannerUnitId = "sample-unit/banner";
    static constexpr const char* SampleInterstitialUnitId = "sample-unit/interstitial";
    static constexpr const char* SampleRewardedUnitId = "sample-unit/rewarded";

    // Returns at once; the completion arrives later on the SDK's notice thread.
    static void Initialize(std::function<void(const InitializationStatus&)> completion);
    static bool IsInitialized();
    // Queues work for the main thread; it runs during a later frame.
    static void RunOnMainThread(std::function<void()> work);
};

}  // namespace platform
