/*
 * Pins down how UTF-8 bytes turn into UTF-16 units and back. Decoding is checked alone for unit
 * counts and malformed input. Encoding is checked only through a round trip with decoding.
 */
#include <gtest/gtest.h>

#include "menu/TextUnits.h"

namespace {

using menu::text_units::decode;
using menu::text_units::encode;

TEST(TextUnits, CountsSixteenBitUnits) {
    EXPECT_EQ(decode("").size(), 0u);
    EXPECT_EQ(decode("Go!").size(), 3u);
    EXPECT_EQ(decode("\xC3\xA9t\xC3\xA9").size(), 3u);      // été
    EXPECT_EQ(decode("\xF0\x9F\x8E\xAF").size(), 2u);       // 🎯, outside the basic plane
    EXPECT_EQ(decode("\xF0\x9F\x8E\xAF").front(), 0xD83C);  // high surrogate first
}

TEST(TextUnits, TypingUnitByUnitRebuildsTheText) {
    for (std::string text : {"Ready", "\xC3\xA9t\xC3\xA9", "aim \xF0\x9F\x8E\xAF now", ""}) {
        std::string typed;
        for (char16_t unit : decode(text)) {
            // The emoji arrives as two units, so after the first one typed ends in half a pair;
            // encode and decode must carry that lone surrogate through unchanged, or the second
            // unit could not complete it.
            std::u16string units = decode(typed);
            units += unit;
            typed = encode(units);
        }
        EXPECT_EQ(typed, text);
    }
}

TEST(TextUnits, MalformedBytesReadAsReplacementCharacters) {
    // The literal is split because b is a hex digit and would otherwise join the \xFF escape.
    EXPECT_EQ(decode("a\xFF"
                     "b"),
              (std::u16string{u'a', 0xFFFD, u'b'}));
    EXPECT_EQ(decode("\xC3"), (std::u16string{0xFFFD}));              // cut short
    // Each rejected byte gives its own replacement, so two bytes yield two units.
    EXPECT_EQ(decode("\xC0\xAF"), (std::u16string{0xFFFD, 0xFFFD}));  // overlong
}

}  // namespace
