/*
 * Keeps one framebuffer with a colour texture and an optional depth renderbuffer, made on first
 * need and given new storage under the same names later. A remake puts the filter back to
 * GL_NEAREST, so setFilter() belongs after resize().
 */
#include "render/RenderTarget.h"

namespace render {

RenderTarget::~RenderTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::resize(int width, int height, bool depth) {
    // Asking for the same again leaves the pixels and bindings alone; a remake loses the old
    // pixels and leaves this framebuffer bound.
    if (framebuffer_ && width == width_ && height == height_ && depth == hasDepth_) return;
    width_ = width;
    height_ = height;
    hasDepth_ = depth;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colour_);
    }
    glBindTexture(GL_TEXTURE_2D, colour_);
    // An unsized format given its pixels in blue-green-red order is stored in that order.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, gl::kPixelOrder, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // 0 is neither filter, so setFilter() cannot return early here; the default minifying filter
    // would need mipmaps, which this texture lacks.
    filter_ = 0;
    setFilter(GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (depth) {
        if (!depth_) glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    }
    // Attaching 0 detaches the depth, while the renderbuffer is kept for a later call.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              depth ? depth_ : 0);
}

void RenderTarget::setFilter(GLint filter) {
    if (filter == filter_) return;
    filter_ = filter;
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace render
