#pragma once

#include <array>
#include <optional>
#include <string>

namespace platform {

// The kinds of work whose outcome the outside world decides.
enum class FillFormat { Banner, Mrec, Interstitial, Rewarded, Video, VideoInit, Analytics };

// How the outside world behaves: how long loads and initialisations take, and which
// formats are filled. Read when a load starts, so a change holds for loads started after it.
class StandInSettings {
public:
    static constexpr double DefaultDelaySeconds = 0.5;

    // How full-screen ads are paced (AdPacing). Nothing is paced unless set: a script's
    // stand-ins serve every ad asked for. 0 turns each rule off.
    struct Serving {
        double capSeconds = 0;    // at most one full-screen ad in this long
        double firstSeconds = 0;  // none this long into the run
        int rewardedDaily = 0;    // rewarded videos for each placement (in a run)
    };
    // A real network's pacing, as the window plays against it.
    static constexpr Serving RealNetworkServing{90, 120, 10};

    const Serving& serving() const { return serving_; }
    void setServing(const Serving& serving) { serving_ = serving; }

    double delaySeconds() const { return delay_; }
    // False for a negative or non-finite value, which is kept out.
    bool setDelaySeconds(double seconds);

    bool fills(FillFormat format) const { return fill_[index(format)]; }
    void setFill(FillFormat format, bool filled) { fill_[index(format)] = filled; }

    // "banner", "mrec", "interstitial", "rewarded", "video", "video-init", "analytics".
    static std::optional<FillFormat> parseFormat(const std::string& name);
    static const char* formatName(FillFormat format);

    // A demo setting from the command line: "delay=SECONDS", "FORMAT=yes|no",
    // "cap=SECONDS" (cap=0 serves every ad asked for, the first minutes and the daily limit
    // included, until they are set again), "first=SECONDS" or "rewarded-daily=N". Returns an
    // empty string when applied, else the reason it was not.
    std::string apply(const std::string& setting);

private:
    static constexpr size_t FormatCount = 7;
    static size_t index(FillFormat format) { return static_cast<size_t>(format); }

    double delay_ = DefaultDelaySeconds;
    Serving serving_;
    std::array<bool, FormatCount> fill_{true, true, true, true, true, true, true};
};

}  // namespace platform
