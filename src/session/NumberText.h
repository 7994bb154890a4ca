#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace session {

// Numbers as scripts write them and as the runner prints them. Printing gives the
// shortest decimal text that reads back to the same value, so output is the same on
// every run and a printed number can be written back into a script.
class NumberText {
public:
    // Decimal: an optional sign, digits, an optional fraction ("-2.62", "150", ".5").
    static std::optional<double> parseDecimal(const std::string& text);
    // A whole decimal number that fits 64 bits.
    static std::optional<int64_t> parseInteger(const std::string& text);

    static std::string formatFloat(float value);
    static std::string formatDouble(double value);
    // A number held as a double that may have come from a 32-bit float field: when the
    // float reads back the same, it prints as the float (0.1f as "0.1").
    static std::string formatNumber(double value);
};

}  // namespace session
