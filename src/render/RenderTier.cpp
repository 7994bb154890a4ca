#include "render/RenderTier.h"

namespace render {

namespace {

constexpr float kSoftwareRenderScale = 0.7f;
// A small machine draws a quarter of the window's pixels and the coarsest shadows, as the
// lowest tier does: it keeps the game's look and its pace.
constexpr float kLightRenderScale = 0.5f;
constexpr int kLightShadowSize = 512;
// A big page on the light tier: its view drawn at most this many lines, stretched up, and
// its shadows as coarse as its pixels. The browser's software drawing pays for every pixel.
constexpr int kPageLightLines = 288;
constexpr int kPageLightShadowSize = 256;

}  // namespace

RenderTier RenderTier::choose(const Machine& machine) {
    RenderTier tier;
    const int quality = machine.textureLimit;
    tier.light = machine.lightFirst || (machine.softwareGl && machine.processors <= kSmallMachine);
    tier.shadowSize = quality >= 3 || tier.light           ? kLightShadowSize
                      : quality >= 2 || machine.softwareGl ? 1024
                                                           : 2048;
    tier.renderScale = tier.light           ? kLightRenderScale
                       : machine.softwareGl ? kSoftwareRenderScale
                                            : 1.0f;
    const bool bigPage = machine.lightFirst && machine.askedRenderScale <= 0 &&
                         machine.viewLines * kLightRenderScale > kPageLightLines;
    if (bigPage) {
        tier.renderScale = static_cast<float>(kPageLightLines) / machine.viewLines;
        tier.shadowSize = kPageLightShadowSize;
    }
    if (machine.askedShadowSize >= 0) tier.shadowSize = machine.askedShadowSize;
    if (machine.askedRenderScale > 0) tier.renderScale = machine.askedRenderScale;
    return tier;
}

}  // namespace render
