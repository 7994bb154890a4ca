/*
 * Hands each log line unchanged to its sinks, in the order they were added, and separately offers
 * an escaped, length-limited form of a text.
 */
#include "engine/Log.h"

#include <fmt/format.h>

namespace engine {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum.
    return "info";
}

void Log::write(LogLevel level, const std::string& text, std::string_view about) const {
    for (const auto& sink : sinks_)
        sink(level, text);
    for (const auto& sink : readerSinks_)
        sink(level, text, about);
}

void Log::tellReaders(LogLevel level, const std::string& text) const {
    for (const auto& sink : readerSinks_)
        sink(level, text, {});
}

std::string Log::readable(std::string_view text, size_t longest) {
    std::string shown;
    // The limit counts source bytes, before escaping: 2000 control bytes can grow to 8000
    // characters.
    const size_t kept = std::min(text.size(), longest);
    shown.reserve(kept + 32);
    for (size_t i = 0; i < kept; ++i) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8, never compare as negative and get escaped.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            shown += fmt::format("\\x{:02x}", c);
        } else {
            shown += static_cast<char>(c);
        }
    }
    // With the default limit, 2500 bytes end in "... (2500 bytes in all)".
    if (kept < text.size()) shown += fmt::format("... ({} bytes in all)", text.size());
    return shown;
}

}  // namespace engine
