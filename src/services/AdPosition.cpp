/*
 * Converts banner positions to text and back, taking a name's index in one list as the enum value,
 * so the list must keep the enum's order.
 */
#include "services/AdPosition.h"

namespace services {

const std::vector<std::string>& adPositionNames() {
    static const std::vector<std::string> names{
        "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "centre"};
    return names;
}

const std::string& adPositionName(AdPosition position) {
    // at() throws std::out_of_range for a value beyond the list.
    return adPositionNames().at(static_cast<size_t>(position));
}

bool parseAdPosition(const std::string& text, AdPosition& out) {
    const auto& names = adPositionNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) {
            out = static_cast<AdPosition>(i);
            return true;
        }
    // An unknown name leaves `out` untouched.
    return false;
}

}  // namespace services
