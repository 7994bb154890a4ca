#pragma once

#include <string>
#include <vector>

namespace runner {

// The value of a query: what `print` writes and what `expect` compares.
class ScriptValue {
public:
    static constexpr double kTolerance = 1e-4;

    enum class Type {
        Number,    // within the tolerance
        Bool,      // true / false
        Text,      // exactly (names, paths, `null`, labels)
        Colour,    // #rrggbb, either case
        Numbers,   // several numbers, each within the tolerance (`position`)
        Angle,     // degrees, the short way round (`yaw`)
        Rotation,  // a unit quaternion w x y z; q and -q are the same rotation
        Heading    // yaw the short way round, then pitch within the tolerance (`aimray`)
    };

    static ScriptValue number(double value, std::string shown);
    static ScriptValue integer(int64_t value);
    static ScriptValue boolean(bool value);
    static ScriptValue text(std::string value);
    static ScriptValue colour(std::string hex);
    static ScriptValue numbers(std::vector<double> values, std::vector<std::string> shown);
    static ScriptValue angle(double degrees, std::string shown);
    static ScriptValue rotation(std::vector<double> wxyz, std::vector<std::string> shown);
    static ScriptValue heading(double yaw, double pitch, std::vector<std::string> shown);

    Type type() const { return type_; }
    // As `print` writes it: one line.
    std::string printed() const;
    // As a failed `expect` names it: the way a script would write it.
    std::string quoted() const;
    // Whether `expected`, as the script wrote it, is this value.
    bool matches(const std::vector<std::string>& expected) const;

private:
    Type type_ = Type::Text;
    std::vector<double> numbers_;
    bool flag_ = false;
    std::string text_;
    std::vector<std::string> shown_;
};

}  // namespace runner
