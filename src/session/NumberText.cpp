/*
 * Turns script text into numbers and numbers into text that reads back the same. Parsing runs in
 * two steps: a strict shape test first, then std::from_chars, which must use up the whole text.
 * Printing goes through one template whose argument type decides how many digits are needed. A
 * refused text gives nullopt, and nothing here depends on the locale.
 */
#include "session/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace session {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the decimal shape and returns where the digits start (after a sign).
bool hasDecimalShape(const std::string& text, bool allowFraction) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    // ".5" and "5." both pass, while "." alone fails because no digit was counted. Exponents,
    // spaces and "inf" fail too, though from_chars would read "1e5" or "inf".
    if (allowFraction && i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    return digits > 0 && i == text.size();
}

// std::from_chars takes a leading minus but not a plus.
std::string withoutPlus(const std::string& text) {
    return !text.empty() && text[0] == '+' ? text.substr(1) : text;
}

template <class T>
std::string shortest(T value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0) return "0";  // no "-0"
    // Decimal, as scripts write numbers: 0.00000001, never 1e-08. The widest double
    // takes some 330 characters.
    char buf[400];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, result.ptr);
}

}  // namespace

std::optional<double> NumberText::parseDecimal(const std::string& text) {
    if (!hasDecimalShape(text, true)) return std::nullopt;
    std::string plain = withoutPlus(text);
    double value = 0;
    auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A well-shaped text can still be too large for a double, such as a 1 with 400 zeros.
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int64_t> NumberText::parseInteger(const std::string& text) {
    if (!hasDecimalShape(text, false)) return std::nullopt;
    std::string plain = withoutPlus(text);
    int64_t value = 0;
    auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::string NumberText::formatFloat(float value) {
    return shortest(value);
}

std::string NumberText::formatDouble(double value) {
    return shortest(value);
}

std::string NumberText::formatNumber(double value) {
    // The range test comes before the cast, as a double beyond float's range must not be
    // converted. 0.10000000149011612 equals 0.1f and prints "0.1".
    if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max() &&
        static_cast<double>(static_cast<float>(value)) == value)
        return shortest(static_cast<float>(value));
    return shortest(value);
}

}  // namespace session
