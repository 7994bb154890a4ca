#pragma once

#include <cstdint>
#include <vector>

namespace render {

// The game's icon, drawn here rather than kept as a picture: a scope's view, its ring and
// cross-hair over dusk, a red dot at the centre. The window shows it, and the build writes
// it out as the desktop's icon.
class AppIcon {
public:
    static constexpr int kSize = 64;
    // kSize x kSize pixels, RGBA, top row first.
    static std::vector<uint8_t> rgba();
    // The same without alpha, over the dark of the ring.
    static std::vector<uint8_t> rgb();
};

}  // namespace render
