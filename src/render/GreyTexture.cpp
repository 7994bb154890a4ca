/*
 * Uploads grey pictures, one byte a texel, as a GL_R8 texture with its whole chain of smaller
 * levels. A single picture is wrapped as a list of one, so it takes the same path as an array. The
 * caller gets the texture's name, to delete when done with it, and the texture is left bound.
 */
#include "render/GreyTexture.h"

#include <utility>

#include "render/SurfaceTextures.h"

namespace render {

GLuint GreyTexture::make2D(std::vector<uint8_t> texels, int size) {
    std::vector<std::vector<uint8_t>> layers;
    layers.push_back(std::move(texels));
    return make(GL_TEXTURE_2D, std::move(layers), size);
}

GLuint GreyTexture::makeArray(std::vector<std::vector<uint8_t>> layers, int size) {
    return make(GL_TEXTURE_2D_ARRAY, std::move(layers), size);
}

GLuint GreyTexture::make(GLenum target, std::vector<std::vector<uint8_t>> layers, int size) {
    const bool array = target == GL_TEXTURE_2D_ARRAY;
    const auto count = static_cast<GLsizei>(layers.size());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(target, texture);
    // The rows have no padding; at the default alignment of 4 the levels 2 and 1 wide would be
    // read wrongly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int level = 0;
    // Ends only at 1 x 1, so size must be at least 1; 8 gives levels 0 to 3.
    for (int n = size;; n /= 2, ++level) {
        std::vector<uint8_t> all;
        for (const auto& texels : layers)
            all.insert(all.end(), texels.begin(), texels.end());
        if (array)
            glTexImage3D(target, level, GL_R8, n, n, count, 0, GL_RED, GL_UNSIGNED_BYTE, all.data());
        else
            glTexImage2D(target, level, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, all.data());
        if (n == 1) break;
        for (auto& texels : layers)
            texels = SurfaceTextures::halved(texels, n);
    }
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

}  // namespace render
