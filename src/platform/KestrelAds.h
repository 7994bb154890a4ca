#pragma once

#include <string>

#include "platform/KestrelTypes.h"

namespace platform {

// The video-ad network's entry points for game code. Without the outside world of the run
// (StandIns) nothing answers: the network never reports itself initialised.
class KestrelAds {
public:
    static void Initialize(const std::string& gameId, bool testMode, KestrelInitListener* listener);
    static bool IsInitialized();
    static void Load(const std::string& placement, KestrelLoadListener* listener);
    static void Show(const std::string& placement, KestrelShowListener* listener);
    // A listener that goes away: no notice reaches it afterwards (waits for one being
    // delivered to it).
    template <class Listener>
    static void Forget(const Listener* listener) {
        ForgetObject(dynamic_cast<const void*>(listener));
    }
    static void ForgetObject(const void* mostDerived);
};

}  // namespace platform
