/*
 * Turns one script line into tokens in a single pass from left to right, and writes a token's text
 * back in script form. Both directions share one idea of a blank, so text that holds one gets
 * quotes when it is written.
 */
#include "runner/ScriptTokenizer.h"

#include "runner/ScriptError.h"

namespace runner {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::vector<ScriptTokenizer::Token> ScriptTokenizer::split(const std::string& line,
                                                           std::string* comment) {
    std::vector<Token> tokens;
    if (comment) comment->clear();
    size_t i = 0;
    const size_t n = line.size();
    for (;;) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n) break;
        if (line[i] == '#') {
            if (comment) *comment = line.substr(i);
            break;
        }
        // The comment test above sees only the first character of a token, so a `#` met from here
        // on is ordinary text.
        Token token;
        // Bare and quoted stretches may follow one another in one token: ab"c d"e gives the single
        // token `abc de`, with quoted set. A lone pair of quotes gives an empty token.
        while (i < n && !isBlank(line[i])) {
            if (line[i] != '"') {
                token.text += line[i++];
                continue;
            }
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // A backslash before any other character, or at the end of the line, is kept as
                // text: "a\b" stays a\b.
                if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[i + 1];
                    i += 2;
                    continue;
                }
                token.text += c;
                ++i;
            }
            if (!closed) throw ScriptError("unterminated quote");
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::string ScriptTokenizer::quote(const std::string& text) {
    // Empty text would vanish without quotes, and a leading `#` would be read as a comment.
    bool needsQuotes = text.empty() || text[0] == '#';
    for (char c : text)
        if (isBlank(c) || c == '"' || c == '\\' || c == '\n') needsQuotes = true;
    if (!needsQuotes) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace runner
