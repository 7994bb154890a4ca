#pragma once

#include <string>
#include <vector>

namespace services {

// The mobile ads SDK's seven banner anchors. The game passes only Top (the banner) and
// BottomLeft (the rect banner).
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Centre };

// Names by enumerator, as scene data, traces and queries spell them.
const std::vector<std::string>& adPositionNames();
const std::string& adPositionName(AdPosition position);
// False when the text names no anchor.
bool parseAdPosition(const std::string& text, AdPosition& out);

}  // namespace services
