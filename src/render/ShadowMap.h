#pragma once

#include "engine/Math.h"
#include "render/Gl.h"
#include "render/Mat4.h"

namespace render {

// The sun's view of the ground round the eye, as depths: what lies nearer the sun than a
// point hides the sun from it. The square covers `reach` metres either side of a centre
// ahead of the eye and moves in whole texels, so the shadows' edges do not crawl.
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
    void bindTarget() const;
    GLuint texture() const { return texture_; }

private:
    GLuint framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
    Mat4 lookup_;
};

}  // namespace render
