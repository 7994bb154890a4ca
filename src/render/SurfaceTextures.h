#pragma once

#include <cstdint>
#include <vector>

#include "render/Environment.h"

namespace render {

// The grain of every surface, made here in code: one square greyscale tile per pattern
// (brick courses, concrete panels, sand ripples, grass noise, painted metal, wood grain,
// stone blocks, snow), 128 a value meaning "the colour as it is", darker below, lighter
// above. Each tile wraps at its edges and covers `tileMetres` of a face.
class SurfaceTextures {
public:
    static constexpr int kSize = 128;
    // Layers in order of Surface from Plaster on (Plain has none).
    static constexpr int kLayers = 9;

    // One tile's texels, row by row.
    static std::vector<uint8_t> tile(Surface surface);
    // How many metres of a face one tile spans.
    static float tileMetres(Surface surface);
    // A cloud field for the sky: coverage 0 to 255, wrapping.
    static std::vector<uint8_t> clouds(int size);
    // The next smaller level of a square greyscale picture `size` across: each texel the
    // mean of the four it covers.
    static std::vector<uint8_t> halved(const std::vector<uint8_t>& texels, int size);
};

}  // namespace render
