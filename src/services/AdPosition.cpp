/*
 * Gives the layers above their own anchor type while the names and the parsing stay with the SDK.
 * Values cross between the two enums by a plain cast, which is right only while both list their
 * anchors with equal numbers; the assertions stop the build when one of them moves.
 */
#include "services/AdPosition.h"

#include "platform/AdPosition.h"

namespace services {

namespace {

// The SDK's anchors in the same order, so that one table of names serves both.
constexpr bool sameOrder(AdPosition ours, platform::AdPosition sdk) {
    return static_cast<int>(ours) == static_cast<int>(sdk);
}
static_assert(sameOrder(AdPosition::Top, platform::AdPosition::Top));
static_assert(sameOrder(AdPosition::Bottom, platform::AdPosition::Bottom));
static_assert(sameOrder(AdPosition::TopLeft, platform::AdPosition::TopLeft));
static_assert(sameOrder(AdPosition::TopRight, platform::AdPosition::TopRight));
static_assert(sameOrder(AdPosition::BottomLeft, platform::AdPosition::BottomLeft));
static_assert(sameOrder(AdPosition::BottomRight, platform::AdPosition::BottomRight));
static_assert(sameOrder(AdPosition::Center, platform::AdPosition::Center));

}  // namespace

const char* adPositionName(AdPosition position) {
    return platform::adPositionName(static_cast<platform::AdPosition>(position));
}

// An empty result from the SDK's parser is passed on as it is, so the caller decides what an
// unknown name means.
std::optional<AdPosition> parseAdPosition(const std::string& name) {
    auto sdk = platform::parseAdPosition(name);
    if (!sdk) return std::nullopt;
    return static_cast<AdPosition>(*sdk);
}

const std::vector<std::string>& adPositionNames() {
    return platform::adPositionNames();
}

}  // namespace services
