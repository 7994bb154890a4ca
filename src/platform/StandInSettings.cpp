/*
 * Turns NAME=VALUE text into settings for delays, fills and ad pacing. apply() splits the text,
 * picks the rule by name and either stores the value or returns a message saying what was
 * expected. A refused setting leaves the earlier values as they were.
 */
#include "platform/StandInSettings.h"

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {
// In the order of FillFormat, because positions are cast to and from the enum: "video-init" is at
// 5, as is VideoInit. A new format needs its name here and a larger FormatCount.
constexpr const char* FormatNames[] = {"banner", "mrec",       "interstitial", "rewarded",
                                       "video",  "video-init", "analytics"};
// The longest a pacing setting may be: a day, in seconds, or a day's videos.
constexpr double kLongestPacing = 86400;

// A whole or fractional count from 0 to kLongestPacing, or nothing.
std::optional<double> pacingValue(const std::string& value) {
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    // strtod stops at the first character it cannot use, so "90s" leaves `end` on the "s" and is
    // refused. Empty text would otherwise pass as 0, and "nan" and "inf" do parse, hence the
    // separate tests.
    if (value.empty() || *end != '\0' || !std::isfinite(number) || number < 0 ||
        number > kLongestPacing)
        return std::nullopt;
    return number;
}
}  // namespace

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
        // The last condition also stores the delay, so it must come after the checks that the
        // whole text was a number.
        if (value.empty() || *end != '\0' || !setDelaySeconds(seconds))
            return "delay must be a number of seconds, 0 or more, got \"" + value + "\"";
        return {};
    }
    if (name == "cap" || name == "first" || name == "rewarded-daily") {
        auto number = pacingValue(value);
        // "2.5" is accepted for cap and first but not for rewarded-daily, which is stored as an
        // int.
        bool whole = number && std::floor(*number) == *number;
        if (!number || (name == "rewarded-daily" && !whole))
            return name + " must be " +
                   (name == "rewarded-daily" ? "a whole number" : "a number of seconds") +
                   " from 0 to 86400, got \"" + value + "\"";
        // Resets all three pacing rules, so order counts: "first=30" then "cap=0" leaves no first
        // wait, while the reverse keeps 30.
        if (name == "cap" && *number == 0)
            serving_ = Serving{};
        else if (name == "cap")
            serving_.capSeconds = *number;
        else if (name == "first")
            serving_.firstSeconds = *number;
        else
            serving_.rewardedDaily = static_cast<int>(*number);
        return {};
    }
    auto format = parseFormat(name);
    if (!format)
        return "unknown ad setting \"" + name +
               "\" (delay, cap, first, rewarded-daily, or a format: banner, mrec, "
               "interstitial, rewarded, video, video-init, analytics)";
    if (value != "yes" && value != "no") return "fill must be yes or no, got \"" + value + "\"";
    setFill(*format, value == "yes");
    return {};
}

}  // namespace platform
