#pragma once

#include <string>

#ifdef __EMSCRIPTEN__
// In a browser: WebGL 2, which is OpenGL ES 3.0.
#include <GLES3/gl3.h>
#else
// OpenGL 3.3 core through the system's libGL, which exports every core entry point.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace render::gl {

#ifdef __EMSCRIPTEN__
constexpr bool kEs = true;  // the context to ask for: OpenGL ES 3.0
constexpr int kMajor = 3, kMinor = 0;
// The pixel order of a picture drawn into: WebGL knows only RGBA.
constexpr GLenum kPixelOrder = GL_RGBA;
// The shaders are written for 3.3 core and are ES 3.0 too, once told the precision.
inline std::string shaderSource(const char* source) {
    static const std::string kDesktop = "#version 330 core\n";
    std::string text = source;
    if (text.compare(0, kDesktop.size(), kDesktop) == 0)
        text.replace(0, kDesktop.size(),
                     "#version 300 es\nprecision highp float;\nprecision highp int;\n");
    return text;
}
#else
constexpr bool kEs = false;
constexpr int kMajor = 3, kMinor = 3;
// Software OpenGL copies pictures in the window's own order fastest.
constexpr GLenum kPixelOrder = GL_BGRA;
inline std::string shaderSource(const char* source) {
    return source;
}
#endif

}  // namespace render::gl
