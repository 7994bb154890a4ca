/*
 * Owns two depth textures with their framebuffers and works out the sun's matrices. resize must
 * come before drawing; aim then gives the matrix to draw with and stores the matching lookup for
 * reading the map. The kept map is copied into the frame's map, which is left bound for the moving
 * casters. Deleting the object needs the GL context that made its maps.
 */
#include "render/ShadowMap.h"

#include <cmath>

namespace render {

namespace {

constexpr float kSunDistance = 400;  // the sun's eye stands this far up its own rays

}  // namespace

ShadowMap::~ShadowMap() {
    release(frame_);
    release(kept_);
}

void ShadowMap::release(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.texture) glDeleteTextures(1, &target.texture);
    target = {};
}

void ShadowMap::resize(int size) {
    if (size == size_) return;
    size_ = size;
    GLint bound = 0;
    // make binds framebuffers of its own, so the caller's is remembered here and put back at the
    // end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    make(frame_);
    make(kept_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

void ShadowMap::make(Target& target) const {
    if (!target.framebuffer) {
        glGenFramebuffers(1, &target.framebuffer);
        glGenTextures(1, &target.texture);
    }
    glBindTexture(GL_TEXTURE_2D, target.texture);
    // New storage under the same names: the old depths are lost, so both maps must be drawn again
    // after a change of size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares instead of returning the depth: a point no farther from the sun than the
    // stored depth passes and is lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.texture, 0);
    // There is no colour attachment, so drawing and reading colour are both switched off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void ShadowMap::bind(const Target& target) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, size_, size_);
}

void ShadowMap::copyKeptIntoFrame() const {
    bindTarget();
    // bindTarget set both the read and draw bindings; only the read side moves to the kept map for
    // the copy, and back afterwards. A depth blit requires GL_NEAREST.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
}

Mat4 ShadowMap::aim(const engine::Vec3& centre, const engine::Vec3& sunDirection, float reach) {
    engine::Vec3 back = (sunDirection * -1.0f).normalized();  // towards the sun
    // Within about 18 degrees of vertical the y axis is nearly parallel to the rays and their
    // cross product would shrink towards zero, so x stands in.
    engine::Vec3 helper = std::fabs(back.y) > 0.95f ? engine::Vec3{1, 0, 0} : engine::Vec3{0, 1, 0};
    engine::Vec3 right = helper.cross(back).normalized();
    engine::Vec3 up = back.cross(right);
    // Metres per texel: a reach of 64 over 2048 texels gives 0.0625, so the centre holds for 1 m
    // of drift.
    const float texel = 2 * reach / static_cast<float>(size_ > 0 ? size_ : 1);
    const ShadowCentre::Place placed =
        centre_.follow({centre.dot(right), centre.dot(up), centre.dot(back)}, texel);
    const float cx = placed.across, cy = placed.up, cz = placed.depth;
    Mat4 view;
    const engine::Vec3 rows[3] = {right, up, back};
    // Puts the centre 400 m in front of the sun's eye, half way through the 800 m depth range: it
    // lands at depth 0.5, a point 400 m nearer the sun at 0.
    const float offsets[3] = {-cx, -cy, -cz - kSunDistance};
    for (int row = 0; row < 3; ++row) {
        view.at(row, 0) = rows[row].x;
        view.at(row, 1) = rows[row].y;
        view.at(row, 2) = rows[row].z;
        view.at(row, 3) = offsets[row];
    }
    // Looking down its -z from the sun's side: depths 0 to twice the sun's distance.
    Mat4 ortho;
    const float nearClip = 0, farClip = 2 * kSunDistance;
    ortho.at(0, 0) = 1 / reach;
    ortho.at(1, 1) = 1 / reach;
    ortho.at(2, 2) = -2 / (farClip - nearClip);
    ortho.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    Mat4 viewProj = ortho * view;
    // Takes clip space, -1 to 1, to texture space and depth, 0 to 1. The bottom row is never
    // written, so this needs a new Mat4 to start as identity.
    Mat4 bias;
    for (int i = 0; i < 3; ++i) {
        bias.at(i, i) = 0.5f;
        bias.at(i, 3) = 0.5f;
    }
    lookup_ = bias * viewProj;
    return viewProj;
}

}  // namespace render
