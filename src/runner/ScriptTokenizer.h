#pragma once

#include <string>
#include <vector>

namespace runner {

// Splits one script line into tokens. Tokens are separated by blanks; a `#` that begins a
// token starts a comment to the end of the line (inside a token it is part of it); double
// quotes keep blanks in a token, with \" and \\ inside them.
class ScriptTokenizer {
public:
    struct Token {
        std::string text;
        bool quoted = false;  // some of it was written in quotes
    };

    // Throws ScriptError (without a line) for an unterminated quote. `comment`, when
    // given, receives the comment from its `#` on ("" when the line has none).
    static std::vector<Token> split(const std::string& line, std::string* comment = nullptr);
    // The token as a script would write it: quoted when it needs to be.
    static std::string quote(const std::string& text);
};

}  // namespace runner
