#pragma once

#include <string>
#include <vector>

#include "runner/ScriptCommand.h"
#include "runner/ScriptTokenizer.h"

namespace runner {

// When a command may run.
enum class CommandTime {
    SetUp,    // before `start` only
    Anytime,  // before or after `start`, while the app runs
    Running,  // after `start`, while the app runs
    Query,    // any time, also after the app has quit
};

struct CommandInfo {
    const char* name;
    CommandTime when;
    const char* scene;  // the scene the command needs to be active, or nullptr
};

// Parses a whole script into commands, checking every line's shape before anything runs.
class ScriptParser {
public:
    // Throws ScriptError carrying the line of the first fault.
    static std::vector<Command> parse(const std::string& script);
    // One line's tokens (none: not a command); throws ScriptError without a line. A
    // colour written bare where a colour value is due (`expect colour REF #ff8000`) reads
    // as a comment; `comment` lets it be taken as the value instead.
    static Command parseLine(std::vector<ScriptTokenizer::Token> tokens,
                             const std::string& comment = "");

    // What the parser knows about a command, or null for a name it does not know.
    static const CommandInfo* info(const std::string& name);
};

}  // namespace runner
