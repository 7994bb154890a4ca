#pragma once

#include <string>

namespace engine {

// A text from a file as a message shows it: control characters (a NUL, an escape, a line
// end) written as JSON writes them, so that none can cut the message short, start a new
// line of a report or reach the terminal as a command.
class PrintableText {
public:
    static std::string of(const std::string& text);
};

}  // namespace engine
