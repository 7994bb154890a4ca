/*
 * Holds the result of a query in one tagged object: the type, the parts used to compare it and the
 * strings used to print it. The static factories fill these, and some reuse another factory and
 * then change only the tag. Printing works from the shown strings, while matching works from the
 * stored numbers, flag or text, so the rounding of a printed number does not affect a comparison.
 */
#include "runner/ScriptValue.h"

#include <cctype>
#include <cmath>

#include "engine/Colour.h"
#include "runner/ScriptTokenizer.h"
#include "session/NumberText.h"
#include "session/TextList.h"

namespace runner {

namespace {

std::string lower(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Writes line breaks as the two characters \n or \r, so that a value with breaks in it still
// prints on one line.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

bool near(double a, double b) {
    return std::fabs(a - b) <= ScriptValue::kTolerance;
}

// Compares on the circle. For 359.99995 and 0 the difference is 359.99995, the other way round is
// 0.00005, and the smaller one is within the tolerance of 0.0001.
bool nearAngle(double a, double b) {
    double diff = std::fmod(std::fabs(a - b), 360.0);
    return std::min(diff, 360.0 - diff) <= ScriptValue::kTolerance;
}

}  // namespace

ScriptValue ScriptValue::number(double value, std::string shown) {
    ScriptValue v;
    v.type_ = Type::Number;
    v.numbers_ = {value};
    v.shown_ = {std::move(shown)};
    return v;
}

ScriptValue ScriptValue::integer(int64_t value) {
    return number(static_cast<double>(value), std::to_string(value));
}

ScriptValue ScriptValue::boolean(bool value) {
    ScriptValue v;
    v.type_ = Type::Bool;
    v.flag_ = value;
    v.shown_ = {value ? "true" : "false"};
    return v;
}

ScriptValue ScriptValue::text(std::string value) {
    ScriptValue v;
    v.type_ = Type::Text;
    v.text_ = value;
    v.shown_ = {std::move(value)};
    return v;
}

// The hex text keeps its case for printing; only matches ignores it.
ScriptValue ScriptValue::colour(std::string hex) {
    ScriptValue v = text(std::move(hex));
    v.type_ = Type::Colour;
    return v;
}

ScriptValue ScriptValue::numbers(std::vector<double> values, std::vector<std::string> shown) {
    ScriptValue v;
    v.type_ = Type::Numbers;
    v.numbers_ = std::move(values);
    v.shown_ = std::move(shown);
    return v;
}

ScriptValue ScriptValue::angle(double degrees, std::string shown) {
    ScriptValue v = number(degrees, std::move(shown));
    v.type_ = Type::Angle;
    return v;
}

ScriptValue ScriptValue::rotation(std::vector<double> wxyz, std::vector<std::string> shown) {
    ScriptValue v = numbers(std::move(wxyz), std::move(shown));
    v.type_ = Type::Rotation;
    return v;
}

ScriptValue ScriptValue::heading(double yaw, double pitch, std::vector<std::string> shown) {
    ScriptValue v = numbers({yaw, pitch}, std::move(shown));
    v.type_ = Type::Heading;
    return v;
}

std::string ScriptValue::printed() const {
    std::string out;
    for (const auto& s : shown_)
        session::appendSeparated(out, " ", oneLine(s));
    return out;
}

// Only Text can hold blanks or quotes that a script would have to escape, so the other types are
// given as printed.
std::string ScriptValue::quoted() const {
    if (type_ == Type::Text) return ScriptTokenizer::quote(text_);
    return printed();
}

// The types with a single value read expected.at(0), which throws std::out_of_range on an empty
// list, so the caller must pass at least one token.
bool ScriptValue::matches(const std::vector<std::string>& expected) const {
    // A value that cannot be one of this type (`none` for a number) is simply not it.
    switch (type_) {
        case Type::Number: {
            auto want = session::NumberText::parseDecimal(expected.at(0));
            return want && near(numbers_[0], *want);
        }
        case Type::Angle: {
            auto want = session::NumberText::parseDecimal(expected.at(0));
            return want && nearAngle(numbers_[0], *want);
        }
        case Type::Heading: {
            if (expected.size() != 2) return false;
            auto yaw = session::NumberText::parseDecimal(expected[0]);
            auto pitch = session::NumberText::parseDecimal(expected[1]);
            return yaw && pitch && nearAngle(numbers_[0], *yaw) && near(numbers_[1], *pitch);
        }
        case Type::Bool:
            return expected.at(0) == (flag_ ? "true" : "false");
        case Type::Text:
            return text_ == expected.at(0);
        case Type::Colour: {
            engine::Colour parsed;
            // The length test admits only the # and six digits, whatever other forms the parser
            // may take.
            return expected.at(0).size() == 7 && engine::Colour::parse(expected.at(0), parsed) &&
                   lower(text_) == lower(expected.at(0));
        }
        case Type::Numbers:
        case Type::Rotation: {
            if (expected.size() != numbers_.size()) return false;
            // Both signs are followed in one pass, and the sign must be the same for all parts: 1
            // 0 0 0 matches -1 0 0 0, but 0.6 0.8 0 0 does not match 0.6 -0.8 0 0. For plain
            // Numbers, opposite starts false and stays so.
            bool same = true, opposite = type_ == Type::Rotation;
            for (size_t i = 0; i < numbers_.size(); ++i) {
                auto want = session::NumberText::parseDecimal(expected[i]);
                if (!want) return false;
                same = same && near(numbers_[i], *want);
                opposite = opposite && near(-numbers_[i], *want);
            }
            return same || opposite;
        }
    }
    return false;
}

}  // namespace runner
