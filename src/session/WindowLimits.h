#pragma once

#include <cstdint>

namespace session {

// The largest window or picture the game makes: 8K and no more. The picture is drawn and
// read back in memory several times over, and 16384 x 16384 took gigabytes; whatever asks
// for a size (the command line, a recording's header) is held to these.
struct WindowLimits {
    static constexpr int kLargestSide = 8192;
    static constexpr int64_t kMostPixels = int64_t{7680} * 4320;

    static constexpr bool fits(int64_t width, int64_t height) {
        return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide &&
               width * height <= kMostPixels;
    }
};

}  // namespace session
