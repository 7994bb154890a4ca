#pragma once

#include <string>
#include <vector>

namespace session {

// Appends `text` to `out`, with `separator` between it and what `out` already holds.
inline void appendSeparated(std::string& out, const char* separator, const std::string& text) {
    if (!out.empty()) out += separator;
    out += text;
}

inline std::string joinText(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const auto& item : items)
        appendSeparated(out, separator, item);
    return out;
}

}  // namespace session
