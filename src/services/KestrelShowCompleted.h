#pragma once

#include <string>

namespace platform {
enum class KestrelCompletionState;
}  // namespace platform

namespace services {

class AllAdsSettings;

// What a finished show of the video-ad network leaves for the main thread: the placement,
// the facade and how the show ended.
struct KestrelShowCompleted {
    std::string placement;
    AllAdsSettings& facade;
    platform::KestrelCompletionState state;

    // A rewarded video watched to the end pays and loads again; a skipped interstitial
    // video loads again; an unknown ending is reported. Nothing else happens.
    void run() const;
};

}  // namespace services
