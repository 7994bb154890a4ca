/*
 * Works out where ads go on a screen of fixed reference size and what they say. pieces() flattens
 * an ad frame into a list of named items: banners first, then either a short notice or the
 * full-screen card with its parts. The other methods supply the rectangles and texts it uses.
 */
#include "render/AdLayout.h"

#include <cmath>

namespace render {

// Each axis is matched on its own and falls back to the centre: "top" gives a centred x and y =
// kEdge, "bottom-left" gives x = kEdge and a y that leaves kEdge below the banner. An unknown
// anchor lands in the middle.
Rect AdLayout::banner(const BannerAd& banner) {
    const float w = static_cast<float>(banner.width), h = static_cast<float>(banner.height);
    const float left = kEdge, centreX = (kReferenceWidth - w) / 2,
                right = kReferenceWidth - w - kEdge;
    const float top = kEdge, centreY = (kReferenceHeight - h) / 2,
                bottom = kReferenceHeight - h - kEdge;
    const std::string& a = banner.anchor;
    float x = a == "top-left" || a == "bottom-left"     ? left
              : a == "top-right" || a == "bottom-right" ? right
                                                        : centreX;
    float y = a == "top" || a == "top-left" || a == "top-right"            ? top
              : a == "bottom" || a == "bottom-left" || a == "bottom-right" ? bottom
                                                                           : centreY;
    return {x, y, w, h};
}

Rect AdLayout::card() {
    return {0, 0, kReferenceWidth, kReferenceHeight};
}

Rect AdLayout::header() {
    return {0, 0, kReferenceWidth, kHeaderHeight};
}

Rect AdLayout::closeControl() {
    return {kReferenceWidth - kCloseSide - kCloseMargin, kHeaderHeight + kCloseMargin, kCloseSide,
            kCloseSide};
}

// A format without a title of its own keeps its raw name, so "banner" becomes "banner ad".
std::string AdLayout::formatTitle(const std::string& format) {
    if (format == "interstitial") return "Interstitial ad";
    if (format == "rewarded") return "Rewarded ad";
    if (format == "video") return "Video ad";
    return format + " ad";
}

std::string AdLayout::countdownText(const AdCard& card) {
    // rewardEarned also marks the end of the count for ads without a reward, and then secondsLeft
    // is ignored.
    if (card.rewardEarned) return card.offersReward ? "Reward earned" : "Video watched";
    // Rounded up so that 0 appears only when no time is left: 4.2 shows 5 and 0.2 shows 1. A value
    // below zero shows 0.
    int seconds = static_cast<int>(std::ceil(std::max(card.secondsLeft, 0.0)));
    return (card.offersReward ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s";
}

namespace {

UiItem panel(const Rect& rect, const Rgba& colour) {
    UiItem item;
    item.rect = rect;
    item.hasImage = true;
    item.imageColour = colour;
    return item;
}

UiItem label(const Rect& rect, const std::string& text, int fontSize, const Rgba& colour) {
    UiItem item;
    item.rect = rect;
    item.hasText = true;
    item.text = text;
    item.fontSize = fontSize;
    item.textColour = colour;
    return item;
}

// Takes the item by value and adds text to it, so a panel and its caption become one piece instead
// of two.
UiItem withText(UiItem item, const std::string& text, int fontSize, const Rgba& colour) {
    item.hasText = true;
    item.text = text;
    item.fontSize = fontSize;
    item.textColour = colour;
    return item;
}

}  // namespace

std::vector<AdPiece> AdLayout::pieces(const AdFrame& ads) {
    std::vector<AdPiece> out;
    for (const auto& b : ads.banners) {
        bool large = b.format == "mrec";
        out.push_back({"ad/" + b.format, withText(panel(banner(b), kBannerColour), "Advertisement",
                                                  large ? 28 : 20, kLightInk)});
    }
    const AdCard& card = ads.card;
    // A notice is listed only while no card is up. It is centred across the screen, and the frame
    // decides its height on it.
    if (!card.up && !ads.notice.empty()) {
        constexpr float kWidth = 520, kHeight = 64;
        Rect place{(kReferenceWidth - kWidth) / 2, ads.noticeTop, kWidth, kHeight};
        out.push_back({"ad/notice", withText(panel(place, kCloseColour.withAlpha(0.9f)), ads.notice,
                                             26, kLightInk)});
    }
    if (!card.up) return out;
    // The texts stack downwards from 250: the title to 340, the unit to 380, then a gap of 30, and
    // the countdown from 410 to 466.
    constexpr float kTitleTop = 250, kTitleHeight = 90, kUnitHeight = 40, kCountdownHeight = 56;
    // Covers the whole reference area, so it is listed ahead of the pieces that lie on it.
    out.push_back({"ad/card", panel(AdLayout::card(), kCardColour)});
    out.push_back(
        {"ad/header", withText(panel(header(), kHeaderColour), "Advertisement", 30, kInkColour)});
    out.push_back({"ad/format", label({0, kTitleTop, kReferenceWidth, kTitleHeight},
                                      formatTitle(card.format), 64, kInkColour)});
    out.push_back({"ad/unit", label({0, kTitleTop + kTitleHeight, kReferenceWidth, kUnitHeight},
                                    card.unit, 22, kInkColour.withAlpha(0.6f))});
    if (card.counts)
        out.push_back({"ad/countdown", label({0, kTitleTop + kTitleHeight + kUnitHeight + 30,
                                              kReferenceWidth, kCountdownHeight},
                                             countdownText(card), 36, kInkColour)});
    // Listed for every card that is up, whether or not it has a countdown. The character is the
    // multiplication sign, used as a cross.
    out.push_back(
        {"ad/close", withText(panel(closeControl(), kCloseColour), "\u00d7", 56, kLightInk)});
    return out;
}

}  // namespace render
