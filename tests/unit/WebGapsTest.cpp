// The browser build's stand-ins for the number conversions its libc++ lacks, checked here
// against the host's own: the trace and the runner's numbers must read the same in both.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../../cmake/web/include/web_gaps.h"

namespace {

template <class T>
std::string hostFixed(T value) {
    char buf[400];
    // to_chars without a precision writes the fewest digits that read back as the same value, and
    // no closing zero, so the string is cut at result.ptr.
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, result.ptr);
}

template <class T>
std::string gapFixed(T value) {
    char buf[400];
    // The last argument asks for single precision, where fewer digits are enough: 0.1f must read
    // "0.1", not the "0.10000000149011612" it needs as a double.
    auto result = longshot_gaps::toFixed(buf, buf + sizeof buf, value, sizeof(T) == sizeof(float));
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buf, result.ptr);
}

TEST(WebGaps, FixedShortestMatchesTheHostForDoublesAndFloats) {
    std::vector<double> doubles = {1,      -1,       0.1,
                                   0.5,    1e-8,     123456789.125,
                                   0.3,    2.0 / 3,  1e21,
                                   5e-324, -0.0,     1e300,
                                   100,    0.000123, std::numeric_limits<double>::max()};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    for (int i = 0; i < 2000; ++i)
        doubles.push_back(spread(random));
    // Powers of two from -100 to 99 spread the sizes far beyond the plain range. The cast to int
    // comes before the subtraction, which would wrap round in the generator's unsigned type.
    for (int i = 0; i < 200; ++i)
        doubles.push_back(std::ldexp(spread(random), static_cast<int>(random() % 200) - 100));
    for (double value : doubles) {
        // Compared as text, so the sign of -0.0 counts, which comparing numbers would miss.
        EXPECT_EQ(gapFixed(value), hostFixed(value)) << value;
        float single = static_cast<float>(value);
        // 1e300 and the largest double are too big for a float and become infinity, so they are
        // checked only as doubles.
        if (std::isfinite(single)) {
            EXPECT_EQ(gapFixed(single), hostFixed(single)) << single;
        }
    }
}

TEST(WebGaps, FixedSaysWhenTheBufferIsTooSmall) {
    char buf[3];
    // Even the whole part, "1234", is longer than the three characters given.
    auto result = longshot_gaps::toFixed(buf, buf + sizeof buf, 1234.5, false);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
}

TEST(WebGaps, FromCharsReadsAsTheHostDoes) {
    struct Case {
        std::string text;
        std::errc error;
        size_t used;  // characters read
        double value;
    };
    // A leading plus or space is refused with nothing read, while "-0.25x" stops at the x after 5
    // characters. "1e999" is read to its end although it is out of range, so `used` is 5 beside an
    // error.
    const std::vector<Case> cases = {
        {"12.5", std::errc(), 4, 12.5},
        {"-0.25x", std::errc(), 5, -0.25},
        {"1e3", std::errc(), 3, 1000},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"1e999", std::errc::result_out_of_range, 5, 0},
    };
    for (const auto& c : cases) {
        double value = 0;
        auto result = longshot_gaps::fromChars(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_EQ(result.ec, c.error) << c.text;
        EXPECT_EQ(static_cast<size_t>(result.ptr - c.text.data()), c.used) << c.text;
        // After an error the value is not compared, so the 0 in those rows is only a filler.
        if (c.error == std::errc()) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        double host = 0;
        auto expected = std::from_chars(c.text.data(), c.text.data() + c.text.size(), host);
        EXPECT_EQ(result.ec, expected.ec) << c.text;
    }
}

}  // namespace
