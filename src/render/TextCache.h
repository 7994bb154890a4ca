#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "render/AtlasShelves.h"
#include "render/Gl.h"
#include "render/Rgba.h"

typedef struct _TTF_Font TTF_Font;

namespace render {

// Labels rasterised by SDL_ttf into white pictures that the canvas tints. A label is kept
// while it is drawn and dropped a while after it was last asked for, so counters and
// typewriter texts that change every frame do not pile up.
//
// Labels share a few atlas pages, each with a patch of white, so that a frame's labels and
// the shapes between them are drawn in a handful of draws rather than one a label (software
// OpenGL pays dearly for each). A label too large for a page, or met with every page full,
// has a texture of its own.
class TextCache {
public:
    struct Label {
        GLuint texture = 0;                    // its page's, or its own
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // where it lies in the texture
        int width = 0;                         // texture pixels
        int height = 0;
        int rasterSize = 1;  // the pixel size it was drawn at
        int64_t lastUsed = 0;
        int page = -1;  // in pages_; -1: its own texture
    };

    static constexpr int kPageSize = 512;
    static constexpr int kMostPages = 4;
    // Where every page is white: the middle of a texel inside the white patch in its corner.
    static constexpr Point kWhiteUv{1.5f / kPageSize, 1.5f / kPageSize};

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool init(const std::string& fontPath, std::string& error);
    // The label for a text at a pixel size, wrapped to a width in pixels (0: no wrap),
    // rasterised at 1 / 2^reduction of that size (the texture limit; half size at the most). Null
    // for an empty text or one the font cannot draw.
    const Label* get(const std::string& text, int pixelSize, int wrapWidth, int reduction);
    void endFrame();

    size_t size() const { return labels_.size(); }
    size_t pages() const { return pages_.size(); }

private:
    TTF_Font* font(int pixelSize);
    // Puts the label's pixels (RGBA rows, `pitch` bytes apart) on a page, or false when none
    // has room.
    bool placeOnPage(Label& label, const uint8_t* pixels, int pitch);
    GLuint newPage();
    void release(const Label& label);

    std::string fontPath_;
    bool ttfUp_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int>, Label> labels_;
    AtlasShelves shelves_;
    std::vector<GLuint> pages_;  // one texture a page of shelves_
    int64_t frame_ = 0;
};

}  // namespace render
