/*
 * Converts between UTF-8 and 16-bit units, one code point at a time. Decoding splits a code point
 * above 0xFFFF into a surrogate pair and encoding joins the pair again. Surrogates encoded in
 * three bytes are accepted on the way in, which lets a half-typed pair survive a round trip.
 */
#include "menu/TextUnits.h"

#include <cstdint>

namespace menu::text_units {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes in the sequence that `lead` starts; 0 when it cannot start one.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up end here.
    return 0;
}

// Reads one code point starting at `pos`; malformed bytes read as one replacement each.
uint32_t readCodePoint(const std::string& s, size_t& pos) {
    unsigned char lead = static_cast<unsigned char>(s[pos]);
    size_t length = sequenceLength(lead);
    if (length == 0 || pos + length > s.size()) {
        ++pos;
        return kReplacement;
    }
    // Strips the length marker from the lead byte: the mask is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(s[pos + i]);
        if (!isContinuation(next)) {
            // Skips only the lead byte, so the byte that broke the sequence is read again as a
            // possible start.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Smallest value that needs each length, indexed by length. Overlong forms fail: C0 80 decodes
    // to 0, below the 0x80 that two bytes require.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

// For example, 0x20AC takes the three-byte branch and becomes E2 82 AC.
void append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string decode(const std::string& utf8) {
    std::u16string units;
    size_t pos = 0;
    while (pos < utf8.size()) {
        uint32_t cp = readCodePoint(utf8, pos);
        if (cp >= 0x10000) {
            // 0x1F600 leaves 0xF600, whose upper and lower ten bits give the pair D83D DE00.
            cp -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (cp >> 10));
            units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    return units;
}

std::string encode(const std::u16string& units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            uint32_t cp = 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                          (static_cast<uint32_t>(units[i + 1]) - 0xDC00);
            append(out, cp);
            // The low half is already consumed; without this step it would be written a second
            // time.
            ++i;
        } else {
            append(out, unit);  // a lone surrogate keeps its three-byte form
        }
    }
    return out;
}

}  // namespace menu::text_units
