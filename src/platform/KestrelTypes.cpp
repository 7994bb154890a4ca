/*
 * Turns the video-ad network's error kinds and completion states into fixed upper-case names. Each
 * switch lists its enum's values without a default, and the return after it answers for a value
 * outside the list, so callers get a string literal and never null.
 */
#include "platform/KestrelTypes.h"

namespace platform {

const char* kestrelErrorName(KestrelInitError error) {
    switch (error) {
        case KestrelInitError::InternalError:
            return "INTERNAL_ERROR";
        case KestrelInitError::InvalidArgument:
            return "INVALID_ARGUMENT";
    }
    // Reached only by a number cast to the enum that matches no case.
    return "INTERNAL_ERROR";
}

const char* kestrelErrorName(KestrelLoadError error) {
    switch (error) {
        case KestrelLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case KestrelLoadError::InternalError:
            return "INTERNAL_ERROR";
        case KestrelLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case KestrelLoadError::NoFill:
            return "NO_FILL";
    }
    return "INTERNAL_ERROR";
}

const char* kestrelErrorName(KestrelShowError error) {
    switch (error) {
        case KestrelShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case KestrelShowError::NotReady:
            return "NOT_READY";
        case KestrelShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case KestrelShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
    }
    // The fallback differs by overload: an unlisted show error reads as a player error, while the
    // init and load overloads fall back to INTERNAL_ERROR.
    return "VIDEO_PLAYER_ERROR";
}

const char* kestrelStateName(KestrelCompletionState state) {
    switch (state) {
        case KestrelCompletionState::Skipped:
            return "SKIPPED";
        case KestrelCompletionState::Completed:
            return "COMPLETED";
        case KestrelCompletionState::Unknown:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

}  // namespace platform
