#pragma once

#include <stdexcept>
#include <string>

namespace runner {

// A script that cannot go on: a syntax error, an unknown command, query, scene, class,
// field or object, a command the app cannot take now. The run ends with status 2.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& reason, int line = 0)
        : std::runtime_error(reason), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Something the script expected did not hold. The run ends with status 1 and the message
// "expected VALUE, got ACTUAL".
class ExpectationFailed : public std::runtime_error {
public:
    ExpectationFailed(const std::string& expected, const std::string& actual)
        : std::runtime_error("expected " + expected + ", got " + actual) {}
};

}  // namespace runner
