/*
 * Converts colours to and from hexadecimal text.
 */
#include "engine/Colour.h"

#include <cstdio>

namespace engine {

std::string Colour::hex() const {
    // Room for the hash, six digits and the terminator.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
    return buf;
}

bool Colour::parse(const std::string& text, Colour& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 255, so the six-digit form is opaque. In "#ff8000" the second pair, 8 and 0,
    // gives 128. The output is written only after every digit has passed.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = nibble(text[i + 1]), lo = i + 2 < text.size() ? nibble(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

}  // namespace engine
