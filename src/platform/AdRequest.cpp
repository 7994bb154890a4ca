/*
 * Builds ad requests numbered from 1 by one shared atomic counter.
 */
#include "platform/AdRequest.h"

#include <atomic>

namespace platform {

AdRequest AdRequest::Builder::Build() const {
    static std::atomic<uint64_t> next{1};
    return AdRequest(next++);
}

}  // namespace platform
