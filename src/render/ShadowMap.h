#pragma once

#include "engine/Math.h"
#include "render/Gl.h"
#include "render/Mat4.h"
#include "render/ShadowCentre.h"

namespace render {

// The sun's view of the ground round the eye, as depths: what lies nearer the sun than a
// point hides the sun from it. The square covers `reach` metres either side of a centre
// ahead of the eye, kept where it is until that point drifts some texels away
// (ShadowCentre). Two maps of the same size: one kept from frame to frame for what stands
// still, and the frame's own, the kept one copied in and what moves drawn over it.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the map `size` texels square (again, when the size changed).
    void resize(int size);
    int size() const { return size_; }
    // Sets the sun's view for a frame; the matrix to draw the depths with.
    Mat4 aim(const engine::Vec3& centre, const engine::Vec3& sunDirection, float reach);
    // From the world to the map's texture space and depth, 0 to 1.
    const Mat4& lookup() const { return lookup_; }
    // Binds the frame's map (or the kept one) to be drawn into, over all of it.
    void bindTarget() const { bind(frame_); }
    void bindKeptTarget() const { bind(kept_); }
    // The kept depths into the frame's map, the frame's map left bound to draw into.
    void copyKeptIntoFrame() const;
    GLuint texture() const { return frame_.texture; }
    GLuint keptTexture() const { return kept_.texture; }

private:
    struct Target {
        GLuint framebuffer = 0, texture = 0;
    };
    void make(Target& target) const;
    void bind(const Target& target) const;
    static void release(Target& target);

    Target frame_, kept_;
    int size_ = 0;
    ShadowCentre centre_;
    Mat4 lookup_;
};

}  // namespace render
