/*
 * Turns text into textures and keeps them while they are in use. get() returns a stored label or
 * draws one with SDL_ttf, placing it on a shared page if shelves_ has room and in a texture of its
 * own if not. endFrame() advances the frame count that get() stamps on labels, and drops those
 * left unused too long. init() must come first, and the GL context must be current for get(),
 * endFrame() and the destructor.
 */
#include "render/TextCache.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace render {

namespace {
constexpr int64_t kKeepFrames = 120;  // a label unused this long is dropped
constexpr int kSmallestPixelSize = 4;
constexpr int kLargestPixelSize = 400;
// As a power of two: 1 allows halving and no more.
constexpr int kMostReduction = 1;
constexpr int kWhitePatch = 4;  // texels each way, in a page's corner
// Each label on a page has a rim of its own edge texels round it: filtered at its edge, it
// takes what it would from a texture of its own clamped at the edge, not its neighbours.
constexpr int kRim = 1;

// Acts on the texture bound now, so the caller binds first.
void sampleClamped(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The pixels with their rim: each edge texel repeated once outwards.
std::vector<uint8_t> withRim(const uint8_t* pixels, int pitch, int width, int height) {
    const int w = width + 2 * kRim, h = height + 2 * kRim;
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        // The clamp makes the rim: for a height of 10, rows 0 and 1 both read source row 0, and
        // rows 10 and 11 both read row 9.
        const int fromY = std::clamp(y - kRim, 0, height - 1);
        // Stepped by pitch and not by width * 4, as a surface's rows may be padded.
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(fromY) * pitch;
        uint8_t* to = out.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x)
            std::copy_n(row + static_cast<ptrdiff_t>(std::clamp(x - kRim, 0, width - 1)) * 4, 4,
                        to + static_cast<ptrdiff_t>(x) * 4);
    }
    return out;
}

}  // namespace

TextCache::TextCache() : shelves_(kPageSize, kMostPages, kWhitePatch) {}

TextCache::~TextCache() {
    // Labels on a page share its texture, which goes with pages_ below; those with a negative page
    // own theirs.
    for (auto& [key, label] : labels_)
        if (label.page < 0) glDeleteTextures(1, &label.texture);
    for (GLuint page : pages_)
        glDeleteTextures(1, &page);
    // Fonts must be closed before TTF_Quit() shuts the library down.
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    if (ttfUp_) TTF_Quit();
}

bool TextCache::init(const std::string& fontPath, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    // Set after TTF_Init() succeeds, so the destructor quits only what was started, even if the
    // font then fails to open.
    ttfUp_ = true;
    fontPath_ = fontPath;
    // Opens one size now, so that a missing or broken font file is reported here and not at the
    // first label.
    if (!font(24)) {
        error = "font " + fontPath + ": " + TTF_GetError();
        return false;
    }
    return true;
}

// One open font per size, owned by fonts_ until the destructor. A failed open is not remembered,
// so the next call tries again.
TTF_Font* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (opened) fonts_[pixelSize] = opened;
    return opened;
}

GLuint TextCache::newPage() {
    // Transparent everywhere but for an opaque white square in the first corner, whose size the
    // constructor also gives to shelves_.
    std::vector<uint8_t> blank(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    for (int y = 0; y < kWhitePatch; ++y)
        std::fill_n(blank.begin() + static_cast<ptrdiff_t>(y) * kPageSize * 4, kWhitePatch * 4,
                    uint8_t{255});
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 blank.data());
    sampleClamped(GL_NEAREST);
    return texture;
}

// Returns false with the label unchanged when shelves_ has no spot, and get() then falls back to a
// texture of its own.
bool TextCache::placeOnPage(Label& label, const uint8_t* pixels, int pitch) {
    const int w = label.width + 2 * kRim, h = label.height + 2 * kRim;
    const AtlasShelves::Spot spot = shelves_.reserve(w, h);
    if (spot.page < 0) return false;
    // shelves_ counts pages without making textures, so the textures catch up here before the
    // spot's page is looked up.
    while (static_cast<int>(pages_.size()) < shelves_.pages())
        pages_.push_back(newPage());
    const GLuint page = pages_[static_cast<size_t>(spot.page)];
    std::vector<uint8_t> rimmed = withRim(pixels, pitch, label.width, label.height);
    glBindTexture(GL_TEXTURE_2D, page);
    glTexSubImage2D(GL_TEXTURE_2D, 0, spot.x, spot.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                    rimmed.data());
    label.page = spot.page;
    label.texture = page;
    const float size = kPageSize;
    // The coordinates leave out the rim: a spot at 10 with a label 50 wide covers texels 11 to 61.
    label.u0 = static_cast<float>(spot.x + kRim) / size;
    label.v0 = static_cast<float>(spot.y + kRim) / size;
    label.u1 = static_cast<float>(spot.x + kRim + label.width) / size;
    label.v1 = static_cast<float>(spot.y + kRim + label.height) / size;
    return true;
}

// Null for empty text, or when the font or the drawing fails. The label belongs to the cache and
// lasts until endFrame() drops it, so ask again each frame instead of keeping the pointer.
const TextCache::Label* TextCache::get(const std::string& text, int pixelSize, int wrapWidth,
                                       int reduction) {
    if (text.empty()) return nullptr;
    // Labels are the only textures; below half size they could no longer be read.
    int divisor = 1 << std::clamp(reduction, 0, kMostReduction);
    // At a reduction of 1 a size of 30 becomes 15 and a wrap width of 300 becomes 150, so lines
    // break at about the same words.
    int size = std::clamp(pixelSize / divisor, kSmallestPixelSize, kLargestPixelSize);
    int wrap = std::max(0, wrapWidth / divisor);
    // Keyed by the reduced size, so 30 halved and a plain 15 share one label. Text is drawn white,
    // so colour has no part in the key.
    auto key = std::make_tuple(text, size, wrap);
    auto it = labels_.find(key);
    if (it != labels_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn =
        wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrap))
                 : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!drawn) return nullptr;
    // RGBA bytes in memory order, whatever the surface came as.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return nullptr;
    Label label;
    label.width = rgba->w;
    label.height = rgba->h;
    label.rasterSize = size;
    label.lastUsed = frame_;
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // An empty picture skips the page altogether, as the size is tested first.
    if (label.width <= 0 || label.height <= 0 || !placeOnPage(label, pixels, rgba->pitch)) {
        glGenTextures(1, &label.texture);
        glBindTexture(GL_TEXTURE_2D, label.texture);
        // Counted in pixels, hence the 4 bytes; it skips the padding at the end of rows. It is
        // reset after the upload because it would skew later ones, such as the tightly packed rows
        // of placeOnPage().
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba->pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        sampleClamped(GL_LINEAR);
    }
    // Freed after the upload, since `pixels` points into this surface.
    SDL_FreeSurface(rgba);
    return &labels_.emplace(key, label).first->second;
}

// A label on a page just gives its place back to shelves_; the page's texture stays until the
// destructor.
void TextCache::release(const Label& label) {
    if (label.page < 0)
        glDeleteTextures(1, &label.texture);
    else
        shelves_.release(label.page);
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = labels_.begin(); it != labels_.end();) {
        // A label last used in frame 10 stays through frame 130 and goes at 131, when the
        // difference is 121.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            // Must come before the erase, which destroys the label; erase then hands back the next
            // one to look at.
            release(it->second);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
