#pragma once

#include <optional>
#include <string>
#include <vector>

namespace services {

// The seven screen anchors the facade takes for banners, as the layers above name them;
// the facade hands the SDK its anchor of the same name.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "centre": the
// SDK's own names.
const char* adPositionName(AdPosition position);
std::optional<AdPosition> parseAdPosition(const std::string& name);
// In enumerator order, for reflection tables.
const std::vector<std::string>& adPositionNames();

}  // namespace services
