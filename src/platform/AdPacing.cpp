/*
 * Decides from counts and times kept in memory whether a full-screen ad may play now. refusal()
 * only reads them and shown() updates them, so a showing that isn't reported there escapes the
 * later limits.
 */
#include "platform/AdPacing.h"

#include <cmath>

#include "platform/StandInSettings.h"

namespace platform {

namespace {
// Rounds up, so a limit of 2.5 reads "3 s", not a shorter wait than the real one.
std::string seconds(double value) {
    return std::to_string(static_cast<long long>(std::ceil(value))) + " s";
}
}  // namespace

AdPacing::Kind AdPacing::videoKind(const std::string& placement) const {
    return rewardedPlacement_ && rewardedPlacement_(placement) ? Kind::Rewarded
                                                               : Kind::Interstitial;
}

std::string AdPacing::refusal(Kind kind, const std::string& unit, double now) const {
    const StandInSettings::Serving& serving = settings_.serving();
    if (kind == Kind::Rewarded) {
        auto count = rewardedShown_.find(unit);
        // A limit of zero or less means unlimited; with 3, the fourth showing for the same unit is
        // refused.
        if (serving.rewardedDaily > 0 && count != rewardedShown_.end() &&
            count->second >= serving.rewardedDaily)
            return "the daily limit of " + std::to_string(serving.rewardedDaily) +
                   " rewarded videos for " + unit + " is reached";
        return {};
    }
    if (now - start_ < serving.firstSeconds)
        return "no full-screen ad in the first " + seconds(serving.firstSeconds) +
               " of a first launch";
    // Empty until something has been shown, so the first ad meets no cap.
    if (lastShownAt_ && now - *lastShownAt_ < serving.capSeconds)
        return "at most one full-screen ad every " + seconds(serving.capSeconds);
    return {};
}

void AdPacing::shown(Kind kind, const std::string& unit, double now) {
    lastShownAt_ = now;
    if (kind == Kind::Rewarded) ++rewardedShown_[unit];
}

}  // namespace platform
