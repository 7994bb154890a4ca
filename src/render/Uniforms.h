#pragma once

#include "engine/Math.h"
#include "render/Gl.h"
#include "render/Rgba.h"

namespace render {

// A program's uniforms from the frame's plain values.
struct Uniforms {
    static void set(GLint location, const engine::Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
    static void setColour(GLint location, const Rgba& c) { glUniform3f(location, c.r, c.g, c.b); }
};

}  // namespace render
