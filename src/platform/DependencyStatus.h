#pragma once

#include <string>
#include <vector>

namespace platform {

// What the analytics service's dependency check found: available, or unavailable for one
// of several reasons.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};

// "Available", "UnavailableMissing", ... in enumerator order.
const std::vector<std::string>& dependencyStatusNames();
const std::string& dependencyStatusName(DependencyStatus status);

}  // namespace platform
