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

    double delaySeconds() const { return delay_; }
    // False for a negative or non-finite value, which is kept out.
    bool setDelaySeconds(double seconds);

    bool fills(FillFormat format) const { return fill_[index(format)]; }
    void setFill(FillFormat format, bool filled) { fill_[index(format)] = filled; }

    // "banner", "mrec", "interstitial", "rewarded", "video", "video-init", "analytics".
    static std::optional<FillFormat> parseFormat(const std::string& name);
    static const char* formatName(FillFormat format);

    // A demo setting from the command line: "delay=SECONDS" or "FORMAT=yes|no". Returns an
    // empty string when applied, else the reason it was not.
    std::string apply(const std::string& setting);

private:
    static constexpr size_t FormatCount = 7;
    static size_t index(FillFormat format) { return static_cast<size_t>(format); }

    double delay_ = DefaultDelaySeconds;
    std::array<bool, FormatCount> fill_{true, true, true, true, true, true, true};
};

}  // namespace platform
