#pragma once

#include "render/Gl.h"

namespace render {

// An off-screen picture to draw into: a colour texture, with a depth buffer when what is
// drawn into it needs one. Its pixels are kept in the window's own order (blue, green,
// red, alpha), the one software OpenGL copies across without converting each pixel.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Made, or made again when the size or the need of depth changed.
    void resize(int width, int height, bool depth);
    // How the colour is sampled when it is copied elsewhere (GL_NEAREST or GL_LINEAR).
    void setFilter(GLint filter);

    GLuint framebuffer() const { return framebuffer_; }
    GLuint colour() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool hasDepth_ = false;
    GLint filter_ = 0;
};

}  // namespace render
