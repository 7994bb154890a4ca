#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The mobile ads SDK's seven screen anchors for banners.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "centre".
const char* adPositionName(AdPosition position);
std::optional<AdPosition> parseAdPosition(const std::string& name);
// In enumerator order, for reflection tables.
const std::vector<std::string>& adPositionNames();

}  // namespace platform
