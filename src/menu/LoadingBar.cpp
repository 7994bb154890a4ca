/*
 * Each frame, turns the label's leading digits into a fraction and sizes the fill to that share of
 * the track.
 */
#include "menu/LoadingBar.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/UiRect.h"

namespace menu {

namespace {
constexpr int kWhole = 100;
constexpr size_t kMostDigits = 4;  // "100%" and no more: a longer count reads as full
}  // namespace

ENGINE_REFLECT(LoadingBar) {
    r.field("percent", &LoadingBar::percent);
}

float LoadingBar::fractionOf(const std::string& label) {
    int value = 0;
    size_t digits = 0;
    for (char c : label) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        // The cap also keeps value from overflowing: "12345" returns here at its fifth digit.
        if (++digits > kMostDigits) return 1;
        value = value * 10 + (c - '0');
    }
    // "42%" gives 0.42, "250%" is clamped to 1, and a label without leading digits gives 0.
    return std::clamp(static_cast<float>(value) / kWhole, 0.0f, 1.0f);
}

void LoadingBar::Update() {
    auto* track = gameObject().GetComponent<engine::UiRect>();
    auto fillObject = gameObject().child(0);
    auto* fill = fillObject ? fillObject->GetComponent<engine::UiRect>() : nullptr;
    if (!track || !fill) return;
    fill->width = track->width * fractionOf(percent->text);
}

}  // namespace menu
