#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct Colour {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Colour&) const = default;
    // "#rrggbb" (alpha is left out, as the runner's `colour` query reads it).
    std::string hex() const;
    // Parses "#rrggbb" or "#rrggbbaa"; false when the text is not one of those.
    static bool parse(const std::string& text, Colour& out);
};

}  // namespace engine
