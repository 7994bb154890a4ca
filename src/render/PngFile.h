#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// Writes 8-bit RGB rows (top row first) as a PNG through libpng; false with the reason.
// The file named is replaced only once the picture is whole, and only when it is a plain
// file or not there yet: a failure leaves it as it was.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error);

}  // namespace render
