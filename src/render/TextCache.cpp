#include "render/TextCache.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace render {

namespace {
constexpr int64_t kKeepFrames = 120;  // a label unused this long is dropped
constexpr int kSmallestPixelSize = 4;
constexpr int kLargestPixelSize = 400;
constexpr int kMostReduction = 1;
}  // namespace

TextCache::~TextCache() {
    for (auto& [key, label] : labels_)
        glDeleteTextures(1, &label.texture);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    if (ttfUp_) TTF_Quit();
}

bool TextCache::init(const std::string& fontPath, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttfUp_ = true;
    fontPath_ = fontPath;
    if (!font(24)) {
        error = "font " + fontPath + ": " + TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (opened) fonts_[pixelSize] = opened;
    return opened;
}

const TextCache::Label* TextCache::get(const std::string& text, int pixelSize, int wrapWidth,
                                       int reduction) {
    if (text.empty()) return nullptr;
    // Labels are the only textures; below half size they could no longer be read.
    int divisor = 1 << std::clamp(reduction, 0, kMostReduction);
    int size = std::clamp(pixelSize / divisor, kSmallestPixelSize, kLargestPixelSize);
    int wrap = std::max(0, wrapWidth / divisor);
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
    glGenTextures(1, &label.texture);
    glBindTexture(GL_TEXTURE_2D, label.texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &labels_.emplace(key, label).first->second;
}

void TextCache::sampleAs(const Label& label, GLint filter) {
    if (label.filter == filter) return;
    auto& kept = const_cast<Label&>(label);  // only ever one of labels_
    kept.filter = filter;
    glBindTexture(GL_TEXTURE_2D, label.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
