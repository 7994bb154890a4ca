// What the browser build's C library and libc++ (13) lack and the game uses, put in ahead
// of every file. The C library's malloc takes M_TOP_PAD by dlmalloc's own number. From
// libc++: std::to_chars of floating point numbers in fixed notation, shortest form (the
// fewest digits that read back as the same number), and std::from_chars of a double, as
// C++17 gives them.
#pragma once

#if defined(__EMSCRIPTEN__) && !defined(M_TOP_PAD)
#define M_TOP_PAD (-2)
#endif

#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace longshot_gaps {

// The fewest significant digits that read back as the value, and its decimal exponent:
// value = 0.d1d2d3... x 10^(exponent).
inline void shortestDigits(double value, bool single, std::string& digits, int& exponent) {
    char buf[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
        bool same = single ? std::strtof(buf, nullptr) == static_cast<float>(value)
                           : std::strtod(buf, nullptr) == value;
        if (same || precision == 17) break;
    }
    // buf: [-]d.ddde[+-]xx
    const char* p = buf;
    if (*p == '-') ++p;
    digits.clear();
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    exponent = std::atoi(p + 1) + 1;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::to_chars_result toFixed(char* first, char* last, double value, bool single) {
    std::string out;
    if (std::signbit(value)) out += '-', value = -value;
    if (value == 0) {
        out += '0';
    } else {
        std::string digits;
        int exponent = 0;
        shortestDigits(value, single, digits, exponent);
        const int count = static_cast<int>(digits.size());
        if (exponent <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent), '0');
            out += digits;
        } else if (exponent >= count) {
            // A whole number: every way of writing it takes as many characters, and the
            // nearest to the value is its exact digits.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", value);
            out += whole;
        } else {
            out += digits.substr(0, static_cast<size_t>(exponent));
            out += '.';
            out += digits.substr(static_cast<size_t>(exponent));
        }
    }
    if (out.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    // No leading blank or plus sign, as from_chars takes none.
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace longshot_gaps

// Only where the library lacks them (the host's tests check the helpers above against the
// host's own).
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return longshot_gaps::fromChars(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format) {
    return longshot_gaps::toFixed(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format) {
    return longshot_gaps::toFixed(first, last, value, true);
}

}  // namespace std
#endif
#endif
