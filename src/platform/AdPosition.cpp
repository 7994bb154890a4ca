/*
 * Converts banner anchors to names and back through one shared table.
 */
#include "platform/AdPosition.h"

namespace platform {

const std::vector<std::string>& adPositionNames() {
    // The order must match AdPosition, because both conversions use the index: "top-right" is
    // entry 3.
    static const std::vector<std::string> names{
        "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "centre"};
    return names;
}

const char* adPositionName(AdPosition position) {
    auto index = static_cast<size_t>(position);
    const auto& names = adPositionNames();
    return index < names.size() ? names[index].c_str() : "top";
}

std::optional<AdPosition> parseAdPosition(const std::string& name) {
    const auto& names = adPositionNames();
    // Matching is exact and case-sensitive; an unknown name gives no value.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<AdPosition>(i);
    return std::nullopt;
}

}  // namespace platform
