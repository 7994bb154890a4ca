#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/AdLayout.h"
#include "render/Canvas2D.h"
#include "render/FrameData.h"
#include "render/SceneRenderer.h"
#include "render/TextCache.h"
#include "render/UiLayout.h"

namespace render {

// Draws frames into an off-screen target of the window's size (so a screenshot reads
// exactly what was drawn, shown or not) and puts them on the window.
class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool init(const std::string& fontPath, std::string& error);
    // The 3D view at its render scale, stretched over the view in the one copy it needs,
    // then the overlay, the UI and the ads at the full size.
    void draw(const FrameView& frame, int width, int height, DrawTarget target);
    // What the 3D view of the last frame cost.
    const DrawStats& lastStats() const { return stats_; }
    // The last picture drawn as RGB rows, top row first.
    std::vector<uint8_t> readPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void resizeTarget(int width, int height);
    void resizeSceneTarget(int width, int height);
    void stretchFilter(GLint filter);
    // Draws the 3D view at a lower resolution into its own texture; false when the view is
    // drawn at full size straight into the target instead.
    bool drawSceneScaled(const FrameView& frame, int viewW, int viewH);
    void drawScene(const FrameView& frame, int viewX, int viewY, int viewW, int viewH);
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
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    GLuint sceneBuffer_ = 0, sceneColour_ = 0, sceneDepth_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    GLint sceneFilter_ = 0;
    DrawStats stats_;
    int targetWidth_ = 0, targetHeight_ = 0;  // of the frame being drawn
    GLint viewScissor_[4] = {};
};

}  // namespace render
