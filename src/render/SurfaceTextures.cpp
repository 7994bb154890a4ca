/*
 * Makes greyscale textures from arithmetic alone, so the same input gives the same texels. hash()
 * feeds random01(), valueNoise() blends that between cell corners, and fractal() sums it in
 * octaves; shadeOf() builds the surface patterns on these, as clouds() does its cover. Shades are
 * floats around 1 until toTexel() stores them.
 */
#include "render/SurfaceTextures.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {


// Mixes cell and seed with unsigned arithmetic, where overflow wraps by definition; negative
// coordinates convert without trouble too.
uint32_t hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float random01(int x, int y, uint32_t seed) {
    // The low 16 bits over 65535, so both 0 and 1 can come out.
    return static_cast<float>(hash(x, y, seed) & 0xffffu) / 65535.0f;
}

// Smooth value noise that wraps every `period` cells.
float valueNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int cx, int cy) {
        // The second remainder brings negative cells into range: -1 with a period of 4 gives -1,
        // then 3. Cell `period` reads cell 0, and that is what makes the tile wrap.
        return random01(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
    };
    // Eases the blend so that its slope is zero at the cell corners and no creases show: 0.25
    // becomes about 0.16.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of noise over the tile, 0 to 1, wrapping at the tile's edges.
float fractal(int x, int y, int size, int baseCells, int octaves, uint32_t seed) {
    // Each octave has twice the cells and half the weight of the last: 4 cells and 3 octaves give
    // 4, 8 and 16 cells weighted 1, 0.5 and 0.25, divided by 1.75. Octaves must be at least 1, or
    // this divides zero by zero.
    float sum = 0, weight = 0, amplitude = 1;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        float u = static_cast<float>(x) * static_cast<float>(cells) / static_cast<float>(size);
        float v = static_cast<float>(y) * static_cast<float>(cells) / static_cast<float>(size);
        sum += valueNoise(u, v, cells, seed + static_cast<uint32_t>(o)) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    return sum / weight;
}

uint8_t toTexel(float shade) {
    // A shade of 1 becomes 128 and 0.7 becomes 89. The clamp comes before the cast, as converting
    // a float out of range is undefined.
    return static_cast<uint8_t>(std::clamp(shade * 128.0f, 0.0f, 255.0f));
}

// A course of blocks: rows of `rows` per tile, `perRow` blocks a row, every other row
// offset by half a block, with mortar lines of width `mortar` (share of a block).
float blocks(int x, int y, int size, int rows, int perRow, float mortar, uint32_t seed) {
    float v = static_cast<float>(y) * static_cast<float>(rows) / static_cast<float>(size);
    int row = static_cast<int>(v);
    float u = static_cast<float>(x) * static_cast<float>(perRow) / static_cast<float>(size) +
              (row % 2 ? 0.5f : 0.0f);
    int column = static_cast<int>(std::floor(u));
    float fu = u - static_cast<float>(column), fv = v - static_cast<float>(row);
    float aspect = static_cast<float>(rows) / static_cast<float>(perRow);
    bool inMortar = fv < mortar || fu < mortar * aspect;
    if (inMortar) return 0.8f;
    // In an offset row the last column can equal perRow; the remainder turns it to 0, so a block
    // cut by the tile's edge has one shade on both sides.
    float own = 0.86f + 0.22f * random01(column % perRow, row, seed);
    return own + 0.08f * (fractal(x, y, size, 16, 2, seed + 9) - 0.5f);
}

// The shade of one texel, where 1 leaves the colour as it is. Whatever is added here must meet
// itself at the tile's edges.
float shadeOf(Surface surface, int x, int y) {
    const int n = SurfaceTextures::kSize;
    switch (surface) {
        case Surface::Brick:
            return blocks(x, y, n, 8, 4, 0.1f, 11);
        case Surface::Stone:
            return blocks(x, y, n, 4, 3, 0.05f, 17) * (0.94f + 0.12f * fractal(x, y, n, 8, 3, 5));
        case Surface::Concrete: {
            // Panels a tile across with a dark joint, stained by broad noise.
            bool joint = x < 2 || y < 2;
            float stain = fractal(x, y, n, 4, 4, 21);
            return joint ? 0.7f : 0.86f + 0.26f * stain;
        }
        case Surface::Sand: {
            // Ripples drifting across, with grain.
            float wave = std::sin((static_cast<float>(x) * 6.2831853f * 6.0f / static_cast<float>(n)) +
                                  fractal(x, y, n, 4, 2, 31) * 6.0f);
            return 0.92f + 0.08f * wave + 0.12f * (random01(x, y, 33) - 0.5f);
        }
        case Surface::Grass: {
            float patches = fractal(x, y, n, 4, 3, 41);
            float blades = random01(x, y, 43);
            return 0.8f + 0.3f * patches + 0.18f * (blades - 0.5f);
        }
        case Surface::Metal: {
            // Painted panels with seams and streaks running down.
            bool seam = (x % 64) < 1 || (y % 64) < 1;
            // Dividing x by 8 gives eight neighbouring texels the same value, which draws the
            // noise out into streaks along y.
            float streak = fractal(x / 8, y, n, 8, 2, 51);
            return seam ? 0.7f : 0.92f + 0.14f * streak;
        }
        case Surface::Wood: {
            // Planks across the tile, grain along them.
            int plank = y / (n / 8);
            bool gap = (y % (n / 8)) < 1;
            // The plank's number goes into the seed, so the grain differs from plank to plank. Its
            // break falls on the gap, at the tile's edge too.
            float grain = std::sin(static_cast<float>(y) * 1.7f +
                                   fractal(x, y, n, 2, 3, 61 + static_cast<uint32_t>(plank)) * 9.0f);
            return gap ? 0.6f : 0.88f + 0.1f * grain + 0.12f * random01(plank, 0, 63);
        }
        case Surface::Snow:
            return 0.95f + 0.1f * fractal(x, y, n, 4, 4, 71);
        case Surface::Plaster:
        case Surface::Windows:
        default:
            return 0.9f + 0.2f * fractal(x, y, n, 8, 4, 81);
    }
}

}  // namespace

std::vector<uint8_t> SurfaceTextures::tile(Surface surface) {
    std::vector<uint8_t> out(static_cast<size_t>(kSize * kSize));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            out[static_cast<size_t>(y * kSize + x)] = toTexel(shadeOf(surface, x, y));
    return out;
}

// Sets the scale of the pattern: brick has 8 rows in 2 metres, so a course is 0.25 metres high.
float SurfaceTextures::tileMetres(Surface surface) {
    switch (surface) {
        case Surface::Brick:
            return 2.0f;
        case Surface::Stone:
            return 2.5f;
        case Surface::Concrete:
            return 3.0f;
        case Surface::Sand:
            return 6.0f;
        case Surface::Grass:
            return 5.0f;
        case Surface::Metal:
            return 4.0f;
        case Surface::Wood:
            return 1.6f;
        case Surface::Snow:
            return 8.0f;
        default:
            return 4.0f;
    }
}

std::vector<uint8_t> SurfaceTextures::clouds(int size) {
    std::vector<uint8_t> out(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float v = fractal(x, y, size, 4, 5, 91);
            // Uses the full range of a byte, unlike toTexel(), as this is a share of cover and not
            // a shade.
            out[static_cast<size_t>(y * size + x)] =
                static_cast<uint8_t>(std::clamp(v * 255.0f, 0.0f, 255.0f));
        }
    return out;
}

// `texels` must hold size * size bytes. An odd size loses its last row and column: 5 gives 2,
// which reads 0 to 3.
std::vector<uint8_t> SurfaceTextures::halved(const std::vector<uint8_t>& texels, int size) {
    const int half = std::max(1, size / 2);
    std::vector<uint8_t> out(static_cast<size_t>(half * half));
    auto at = [&](int x, int y) {
        // The clamp matters at size 1, where the neighbours would lie outside: the one texel is
        // then averaged with itself.
        return static_cast<int>(texels[static_cast<size_t>(std::min(y, size - 1) * size +
                                                           std::min(x, size - 1))]);
    };
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x) {
            int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                      at(2 * x + 1, 2 * y + 1);
            // Adding 2 rounds to the nearest: 10, 11, 11 and 11 sum to 43 and give 11, where plain
            // division would give 10.
            out[static_cast<size_t>(y * half + x)] = static_cast<uint8_t>((sum + 2) / 4);
        }
    return out;
}

}  // namespace render
