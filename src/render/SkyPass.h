#pragma once

#include <string>

#include "render/FrameData.h"
#include "render/Gl.h"
#include "render/RenderTarget.h"
#include "render/Shader.h"

namespace render {

// The sky with its sun, its glow and its clouds, behind everything solid. Its colours change
// slowly across the view, so the long sum of them is worked out on a small target and
// stretched over the view with filtering: software OpenGL pays for every pixel of the sum.
// The sun's disc is too sharp for that: it is added per pixel over the few pixels round the
// sun, hidden by the clouds the small target saw.
class SkyPass {
public:
    // Of the view's width and height, the share the sky is worked out at.
    static constexpr int kShrink = 4;

    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool init(std::string& error);
    // Works the frame's sky out for a view of so many pixels; the framebuffer, viewport and
    // scissor bound now are as they were after.
    void prepare(const SceneFrame& frame, int viewWidth, int viewHeight);
    // Over the viewport bound now, where no shape has been drawn.
    void draw(const SceneFrame& frame);

private:
    void setView(const Shader& shader, const SceneFrame& frame) const;
    void drawDisc(const SceneFrame& frame);

    Shader sky_, stretch_, disc_;
    RenderTarget target_;  // the sky worked out small, its cloud cover in the alpha
    GLuint clouds_ = 0;
    GLuint emptyVao_ = 0;
};

}  // namespace render
