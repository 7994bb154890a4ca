#pragma once

#include <cstdint>
#include <vector>

#include "render/Gl.h"

namespace render {

// A repeating greyscale texture of square pictures `size` across, filtered between its
// levels. Every smaller level is made here, not by glGenerateMipmap: software OpenGL would
// build a program of its own for each kind of texture to make them with, at a cost the
// start of the game would wait for.
struct GreyTexture {
    static GLuint make2D(std::vector<uint8_t> texels, int size);
    // An array of pictures, one a layer.
    static GLuint makeArray(std::vector<std::vector<uint8_t>> layers, int size);

private:
    static GLuint make(GLenum target, std::vector<std::vector<uint8_t>> layers, int size);
};

}  // namespace render
