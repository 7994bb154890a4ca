/*
 * Defines what the video-ad network and its callers exchange: error kinds for initialising,
 * loading and showing, the state a finished ad ends in, and an abstract listener for each of those
 * stages. A listener implements every outcome of its stage, failures included, since all the
 * notices are pure virtual.
 */
#pragma once

#include <string>

namespace platform {

// The video-ad network's error kinds and completion states, reported by name.
enum class KestrelInitError { InternalError, InvalidArgument };
enum class KestrelLoadError { InitializeFailed, InternalError, InvalidArgument, NoFill };
enum class KestrelShowError { NotInitialized, NotReady, VideoPlayerError, AlreadyShowing };
// ScreenAd.h declares this enum ahead without an underlying type, which means int, so giving it
// another type here would make the two declarations clash.
enum class KestrelCompletionState { Skipped, Completed, Unknown };

// The overload is picked by the enum's type, so InternalError of an init and of a load stay apart.
const char* kestrelErrorName(KestrelInitError error);
const char* kestrelErrorName(KestrelLoadError error);
const char* kestrelErrorName(KestrelShowError error);
const char* kestrelStateName(KestrelCompletionState state);

// The three listeners of the network. Their methods are called on the network's notice
// thread, never the main thread.
class KestrelInitListener {
public:
    virtual ~KestrelInitListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(KestrelInitError error, const std::string& message) = 0;
};

// KestrelNetwork::forget() casts a listener to the address of its whole object, so an object that
// implements several of these interfaces counts as one there.
class KestrelLoadListener {
public:
    virtual ~KestrelLoadListener() = default;
    virtual void OnKestrelAdsAdLoaded(const std::string& placement) = 0;
    virtual void OnKestrelAdsFailedToLoad(const std::string& placement, KestrelLoadError error,
                                          const std::string& message) = 0;
};

class KestrelShowListener {
public:
    virtual ~KestrelShowListener() = default;
    virtual void OnKestrelAdsShowFailure(const std::string& placement, KestrelShowError error,
                                         const std::string& message) = 0;
    virtual void OnKestrelAdsShowStart(const std::string& placement) = 0;
    virtual void OnKestrelAdsShowClick(const std::string& placement) = 0;
    virtual void OnKestrelAdsShowComplete(const std::string& placement,
                                          KestrelCompletionState state) = 0;
};

}  // namespace platform
