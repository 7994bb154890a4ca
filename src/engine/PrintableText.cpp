/*
 * Copies a text byte by byte, turning control characters into visible escapes and letting the rest
 * through.
 */
#include "engine/PrintableText.h"

#include <fmt/format.h>

namespace engine {

std::string PrintableText::of(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass as well, so UTF-8 characters stay whole; a signed char would
        // compare as negative here.
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += fmt::format("\\u{:04x}", byte);
                break;
        }
    }
    return out;
}

}  // namespace engine
