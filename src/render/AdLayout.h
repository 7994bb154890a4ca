#pragma once

#include <string>
#include <vector>

#include "render/FrameData.h"
#include "render/Rgba.h"
#include "render/UiLayout.h"

namespace render {

// One thing drawn for the ads, named for the layout written beside a screenshot
// ("ad/card", "ad/close", "ad/banner", ...).
struct AdPiece {
    std::string name;
    UiItem item;
};

// Where the ads go, in the UI's reference units. A banner's size is in density-independent
// pixels, taken one to one.
class AdLayout {
public:
    static Rect banner(const BannerAd& banner);
    static Rect card();
    static Rect closeControl();
    static Rect header();
    // Everything drawn for the ads, in drawing order: the banners, then the card over them.
    static std::vector<AdPiece> pieces(const AdFrame& ads);
    static std::string formatTitle(const std::string& format);
    static std::string countdownText(const AdCard& card);

    static constexpr float kEdge = 0;        // banners sit flush with the screen's edges
    static constexpr float kCloseSide = 72;  // the close control is easy to hit
    static constexpr float kCloseMargin = 20;
    static constexpr float kHeaderHeight = 56;

    // How the ads look: plainly not part of the game.
    static constexpr Rgba kCardColour{0.94f, 0.93f, 0.88f, 1};
    static constexpr Rgba kHeaderColour{0.98f, 0.76f, 0.1f, 1};
    static constexpr Rgba kCloseColour{0.12f, 0.12f, 0.14f, 1};
    static constexpr Rgba kBannerColour{0.16f, 0.42f, 0.86f, 1};
    static constexpr Rgba kInkColour{0.08f, 0.08f, 0.1f, 1};
    static constexpr Rgba kLightInk{1, 1, 1, 1};
};

}  // namespace render
