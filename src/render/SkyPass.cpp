/*
 * Draws the sky in two steps that must run in this order: prepare() shades the colours and clouds
 * into a target a quarter of the view's width and height, and draw() stretches that picture over
 * the bound viewport, then adds the sun's disc. The picture passes between them in target_, read
 * through texture unit 2. init() must have succeeded first, as both steps use its programs and its
 * empty vertex array.
 */
#include "render/SkyPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/GreyTexture.h"
#include "render/SceneShaders.h"
#include "render/SunDisc.h"
#include "render/SurfaceTextures.h"
#include "render/Uniforms.h"

namespace render {

namespace {

// Enough for the finest octave of the clouds: 4 cells doubled four times make 64 across, so a cell
// still gets 4 texels.
constexpr int kCloudSize = 256;

}  // namespace

// Needs the GL context to be current still; a handle of 0 means that object was not made.
SkyPass::~SkyPass() {
    if (clouds_) glDeleteTextures(1, &clouds_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SkyPass::init(std::string& error) {
    // The three programs share a vertex stage and differ in the fragment stage. The first that
    // fails to build ends init, before the vertex array is made.
    if (!sky_.build(SceneShaders::skyVertex(), SceneShaders::skyFragment(), error)) return false;
    if (!stretch_.build(SceneShaders::skyVertex(), SceneShaders::skyStretchFragment(), error))
        return false;
    if (!disc_.build(SceneShaders::skyVertex(), SceneShaders::sunDiscFragment(), error))
        return false;
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void SkyPass::setView(const Shader& shader, const SceneFrame& frame) const {
    // The field of view is the full vertical angle in degrees, so pi / 360 halves it and turns it
    // to radians: 60 degrees gives tan(30 degrees), about 0.577.
    float halfHeight =
        std::tan(frame.camera.fieldOfView * static_cast<float>(engine::kPi) / 360.0f);
    float halfWidth = halfHeight * frame.camera.aspect;
    // With right and up scaled to the view's half extents, forward + x * right + y * up points
    // through the view at x and y from -1 to 1.
    Uniforms::set(shader.uniform("forward"), frame.camera.rotation.rotate({0, 0, 1}));
    Uniforms::set(shader.uniform("right"), frame.camera.rotation.rotate({1, 0, 0}) * halfWidth);
    Uniforms::set(shader.uniform("up"), frame.camera.rotation.rotate({0, 1, 0}) * halfHeight);
    Uniforms::set(shader.uniform("sunDirection"), frame.look.sunDirection.normalized());
    Uniforms::setColour(shader.uniform("sunColour"), frame.look.sun);
}

void SkyPass::prepare(const SceneFrame& frame, int viewWidth, int viewHeight) {
    // The clouds are made for the first view drawn, not before: the game's first screens
    // draw none.
    if (!clouds_) clouds_ = GreyTexture::make2D(SurfaceTextures::clouds(kCloudSize), kCloudSize);
    // The caller's framebuffer, viewport and scissor switch are read before the resize and the
    // binding below can disturb them.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // Rounded up, so a width of 1921 gives 481 and not 480; a view of no size still gets one
    // texel.
    target_.resize(std::max(1, (viewWidth + kShrink - 1) / kShrink),
                   std::max(1, (viewHeight + kShrink - 1) / kShrink), false);
    target_.setFilter(GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
    glViewport(0, 0, target_.width(), target_.height());
    // The caller's scissor box is meant for its own framebuffer and would cut into the small one.
    // Depth test, blending and culling are not put back afterwards.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);

    sky_.use();
    setView(sky_, frame);
    const EnvironmentLook& look = frame.look;
    Uniforms::setColour(sky_.uniform("zenith"), look.zenith);
    Uniforms::setColour(sky_.uniform("horizon"), look.horizon);
    Uniforms::setColour(sky_.uniform("cloudColour"), look.cloudColour);
    glUniform1f(sky_.uniform("cloudCover"), look.cloudCover);
    // The remainder is taken in double before the cast to float, which keeps the offset below 1.
    // The first one comes round after 500 units of time, as 500 * 0.002 = 1.
    glUniform2f(sky_.uniform("drift"),
                static_cast<float>(std::fmod(frame.effects.time * 0.002, 1.0)),
                static_cast<float>(std::fmod(frame.effects.time * 0.0007, 1.0)));
    glUniform1i(sky_.uniform("clouds"), 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    // Back to unit 0, so that a later bind that names no unit does not replace the clouds.
    glActiveTexture(GL_TEXTURE0);
    // No vertex attributes are fed in, yet a core profile refuses to draw without a vertex array
    // bound.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void SkyPass::draw(const SceneFrame& frame) {
    // Takes over the unit that held the clouds in prepare(); drawDisc() reads the same binding.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, target_.colour());
    glActiveTexture(GL_TEXTURE0);
    // Drawn after the solid shapes, it fills only what none of them covers.
    glEnable(GL_DEPTH_TEST);
    // Lets a fragment pass whose depth equals the stored one, which GL_LESS would refuse.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    stretch_.use();
    glUniform1i(stretch_.uniform("sky"), 2);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    drawDisc(frame);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Relies on what draw() has set: the depth state, the empty vertex array and the small sky on unit
// 2.
void SkyPass::drawDisc(const SceneFrame& frame) {
    // Only the few pixels round the sun are shaded for it, through a scissor inside the one
    // set now (the window's letterbox).
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const auto bounds =
        SunDisc::bounds(frame.camera, frame.look.sunDirection, frame.look.sunSize,
                        {viewport[0], viewport[1], viewport[2], viewport[3]});
    if (!bounds) return;
    GLint box[4] = {bounds->x, bounds->y, bounds->width, bounds->height};
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint kept[4];
    glGetIntegerv(GL_SCISSOR_BOX, kept);
    // The overlap of the two boxes: a disc from 100 to 150 in a scissor from 120 to 320 leaves 120
    // to 150, a width of 30.
    if (scissor) {
        GLint left = std::max(box[0], kept[0]), bottom = std::max(box[1], kept[1]);
        GLint right = std::min(box[0] + box[2], kept[0] + kept[2]);
        GLint top = std::min(box[1] + box[3], kept[1] + kept[3]);
        // Left before any state is changed, so there is nothing to put back; a negative width
        // would also be a GL error.
        if (right <= left || top <= bottom) return;
        box[0] = left, box[1] = bottom, box[2] = right - left, box[3] = top - bottom;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    glEnable(GL_BLEND);
    // Plain addition: the disc's light goes on top of the sky already drawn.
    glBlendFunc(GL_ONE, GL_ONE);
    disc_.use();
    setView(disc_, frame);
    glUniform1f(disc_.uniform("sunSize"), frame.look.sunSize);
    glUniform1i(disc_.uniform("sky"), 2);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Set back to ordinary alpha blending, not to whatever function was in force before.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!blend) glDisable(GL_BLEND);
    if (scissor)
        glScissor(kept[0], kept[1], kept[2], kept[3]);
    else
        glDisable(GL_SCISSOR_TEST);
}

}  // namespace render
