#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/AdLayout.h"
#include "render/Canvas2D.h"
#include "render/FrameData.h"
#include "render/PicturePainter.h"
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
    // Who paints the pictures the items' sprites name; none: every item a plain rectangle.
    void setPictures(const PicturePainter* pictures) { pictures_ = pictures; }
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
    // What every pass of a frame draws to: the target, its size, and the view's part of it
    // (window pixels, OpenGL's rows bottom up).
    struct FramePlan {
        int width = 1, height = 1;
        DrawTarget target = DrawTarget::Window;
        Letterbox box;
        GLint viewX = 0, viewY = 0;
        GLsizei viewW = 1, viewH = 1;
    };
    struct Pass {
        const char* name;
        void (Renderer::*draw)(const FrameView& frame, const FramePlan& plan);
    };
    static const std::array<Pass, 7> kPasses;

    // Draws the 3D view into its own picture at its render scale.
    void drawScene(const FrameView& frame, const FramePlan& plan);
    void beginFrame(const FrameView& frame, const FramePlan& plan);
    void drawOverlayPass(const FrameView& frame, const FramePlan& plan);
    void drawUiPass(const FrameView& frame, const FramePlan& plan);
    void drawAdsPass(const FrameView& frame, const FramePlan& plan);
    void drawVeilPass(const FrameView& frame, const FramePlan& plan);
    void endFrame(const FrameView& frame, const FramePlan& plan);
    void drawUi(const UiFrame& ui, const Letterbox& box, int textureLimit);
    void drawItem(const UiItem& item, const Letterbox& box, int textureLimit,
                  const ShownModel* model = nullptr);
    void drawText(const UiItem& item, const Rect& rect, float scale, int textureLimit);
    void drawOutline(const Rect& rect, float width, const Rgba& colour);
    void drawAds(const AdFrame& ads, const Letterbox& box, int textureLimit);
    void drawOverlay(const Overlay& overlay, const Letterbox& box);
    void drawCrosshair(const Rect& rect);
    void drawModelItem(const Rect& rect, const ShownModel& model);

    Canvas2D canvas_;
    TextCache text_;
    SceneRenderer scene_;
    RenderTarget picture_;      // what a screenshot reads
    RenderTarget viewPicture_;  // the 3D view, before it is copied over its part of the frame
    bool viewStretchedWhole_ = true;
    RenderTarget modelPicture_;  // a model on show's, drawn with depth off the frame
    const PicturePainter* pictures_ = nullptr;
    int width_ = 0, height_ = 0;
    DrawStats stats_;
    GLuint targetBuffer_ = 0;  // of the frame being drawn
    int targetWidth_ = 0, targetHeight_ = 0;
    GLint viewScissor_[4] = {};
};

}  // namespace render
