#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

class StandInSettings;

// How a real network serves full-screen ads: not one interstitial after another, none in
// the first minutes of an app's first launch, and only so many rewarded videos a day for
// each placement (here the run's count stands for the day's: nothing is kept between runs).
// Rewarded videos are the player's own choice: the frequency cap and the first minutes leave them
// alone, but once one has played, no interstitial follows it before the cap has run. Main thread
// only.
class AdPacing {
public:
    enum class Kind { Interstitial, Rewarded };

    explicit AdPacing(const StandInSettings& settings) : settings_(settings) {}

    // Why an ad of that kind for that unit or placement is not served at `now` (seconds on
    // the network's clock), or empty when it is.
    std::string refusal(Kind kind, const std::string& unit, double now) const;
    // An ad went on screen.
    void shown(Kind kind, const std::string& unit, double now);

    // Where the app's run began on the network's clock: the first minutes count from there.
    void setStart(double now) { start_ = now; }
    // Which of the video network's placements pay a reward: its own dashboard says, here
    // the app that uses it. Without one every placement is an interstitial's.
    void setRewardedPlacements(std::function<bool(const std::string&)> rewarded) {
        rewardedPlacement_ = std::move(rewarded);
    }
    Kind videoKind(const std::string& placement) const;

private:
    const StandInSettings& settings_;
    double start_ = 0;
    std::optional<double> lastShownAt_;
    std::map<std::string, int> rewardedShown_;  // this run's count, by unit or placement
    std::function<bool(const std::string&)> rewardedPlacement_;
};

}  // namespace platform
