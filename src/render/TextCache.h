#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "render/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace render {

// Labels rasterised by SDL_ttf into white textures that the canvas tints. A label is kept
// while it is drawn and dropped a while after it was last asked for, so counters and
// typewriter texts that change every frame do not pile up.
class TextCache {
public:
    struct Label {
        GLuint texture = 0;
        int width = 0;  // texture pixels
        int height = 0;
        int rasterSize = 1;  // the pixel size it was drawn at
        int64_t lastUsed = 0;
        GLint filter = GL_LINEAR;  // as the texture samples now
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool init(const std::string& fontPath, std::string& error);
    // The label for a text at a pixel size, wrapped to a width in pixels (0: no wrap),
    // rasterised at 1 / 2^reduction of that size (the texture limit; half size at the most). Null
    // for an empty text or one the font cannot draw.
    const Label* get(const std::string& text, int pixelSize, int wrapWidth, int reduction);
    // Samples the label's texture as asked (GL_NEAREST or GL_LINEAR) from now on.
    void sampleAs(const Label& label, GLint filter);
    void endFrame();

    size_t size() const { return labels_.size(); }

private:
    TTF_Font* font(int pixelSize);

    std::string fontPath_;
    bool ttfUp_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int>, Label> labels_;
    int64_t frame_ = 0;
};

}  // namespace render
