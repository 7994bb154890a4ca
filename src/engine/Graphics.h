#pragma once

#include <cstdint>

namespace engine {

// Global graphics settings: stored values that the renderer honours.
struct Graphics {
    int32_t textureLimit = 0;     // 0 full-size textures, 1 half, 2 quarter, ...
    int32_t pixelLightCount = 4;  // per-pixel lights
    int32_t width = 1280;
    int32_t height = 720;
    bool fullScreen = false;

    void SetResolution(int32_t w, int32_t h, bool full) {
        width = w;
        height = h;
        fullScreen = full;
    }
};

}  // namespace engine
