#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/AdLayout.h"
#include "render/Canvas2D.h"
#include "render/FrameData.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "render/TextCache.h"
#include "render/UiLayout.h"

namespace render {

// Draws frames into an off-screen target of the window's size (so a screenshot reads
// exactly what was drawn, shown or not) and puts them on the window.
class Renderer {
public:
    Renderer() = default;
    ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool init(const std::string& fontPath, std::string& error);
    // The 3D view at its render scale in a picture of its own, copied over the view (stretched
    // when it is smaller), then the overlay, the UI and the ads at the full size.
    void draw(const FrameView& frame, int width, int height, DrawTarget target);
    // What the 3D view of the last frame cost.
    const DrawStats& lastStats() const { return stats_; }
    // The last picture drawn as RGB rows, top row first.
    std::vector<uint8_t> readPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // Draws the 3D view into its own picture at its render scale.
    void drawScene(const FrameView& frame, int viewW, int viewH);
    void drawUi(const UiFrame& ui, const Letterbox& box, int textureLimit);
    void drawItem(const UiItem& item, const Letterbox& box, int textureLimit);
    void drawText(const UiItem& item, const Rect& rect, float scale, int textureLimit);
    void drawOutline(const Rect& rect, float width, const Rgba& colour);
    void drawAds(const AdFrame& ads, const Letterbox& box, int textureLimit);
    void drawOverlay(const Overlay& overlay, const Letterbox& box);
    void drawGunItem(const UiItem& item, const Rect& rect, int gun);

    Canvas2D canvas_;
    TextCache text_;
    SceneRenderer scene_;
    RenderTarget picture_;  // what a screenshot reads
    RenderTarget viewPicture_;  // the 3D view, before it is copied over its part of the frame
    bool viewStretchedWhole_ = true;
    RenderTarget gunPicture_;  // a store gun's, drawn with depth off the frame
    int width_ = 0, height_ = 0;
    DrawStats stats_;
    GLuint targetBuffer_ = 0;  // of the frame being drawn
    int targetWidth_ = 0, targetHeight_ = 0;
    GLint viewScissor_[4] = {};
};

}  // namespace render
