/*
 * Checks and stores the simulated services' settings. apply() splits the text at the first '=',
 * reads "delay" as a number and looks up any other name as an ad format to fill or not. Refused
 * text leaves the settings as they were.
 */
#include "platform/StandInSettings.h"

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {
// The order must match FillFormat, since a position is cast to the enum and back: "rewarded" at
// index 3 is FillFormat::Rewarded.
constexpr const char* FormatNames[] = {"banner", "mrec",       "interstitial", "rewarded",
                                       "video",  "video-init", "analytics"};
}

bool StandInSettings::setDelaySeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return false;
    delay_ = seconds;
    return true;
}

std::optional<FillFormat> StandInSettings::parseFormat(const std::string& name) {
    for (size_t i = 0; i < FormatCount; ++i)
        if (name == FormatNames[i]) return static_cast<FillFormat>(i);
    return std::nullopt;
}

const char* StandInSettings::formatName(FillFormat format) {
    return FormatNames[index(format)];
}

std::string StandInSettings::apply(const std::string& setting) {
    auto equals = setting.find('=');
    if (equals == std::string::npos) return "expected NAME=VALUE, got \"" + setting + "\"";
    std::string name = setting.substr(0, equals);
    std::string value = setting.substr(equals + 1);
    if (name == "delay") {
        char* end = nullptr;
        double seconds = std::strtod(value.c_str(), &end);
        // strtod stops at the first character it can't use, so "0.5s" leaves end on the 's' and is
        // refused. The setter comes last, so nothing is stored unless the whole text was a number.
        if (value.empty() || *end != '\0' || !setDelaySeconds(seconds))
            return "delay must be a number of seconds, 0 or more, got \"" + value + "\"";
        return {};
    }
    auto format = parseFormat(name);
    if (!format)
        return "unknown ad format \"" + name +
               "\" (banner, mrec, interstitial, rewarded, video, video-init, analytics)";
    if (value != "yes" && value != "no") return "fill must be yes or no, got \"" + value + "\"";
    setFill(*format, value == "yes");
    return {};
}

}  // namespace platform
