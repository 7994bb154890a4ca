/*
 * Turns dependency statuses into text through one table indexed by enumerator value, so the table
 * and the enum must keep the same order.
 */
#include "platform/DependencyStatus.h"

namespace platform {

const std::vector<std::string>& dependencyStatusNames() {
    static const std::vector<std::string> names{
        "Available",           "UnavailableDisabled",   "UnavailableInvalid",
        "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
        "UnavailableUpdating", "UnavailableOther"};
    return names;
}

const std::string& dependencyStatusName(DependencyStatus status) {
    const auto& names = dependencyStatusNames();
    auto index = static_cast<size_t>(status);
    // A value outside the enum, such as 8 with eight names, gives the last one,
    // "UnavailableOther".
    return index < names.size() ? names[index] : names.back();
}

}  // namespace platform
