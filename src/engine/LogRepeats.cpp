/*
 * Compares each line with the last one shown and counts the equal ones until a different line, or
 * the caller, collects the count.
 */
#include "engine/LogRepeats.h"

#include <fmt/format.h>

namespace engine {

bool LogRepeats::take(LogLevel level, std::string_view text, std::string_view about,
                      size_t& unshown) {
    // any_ lets the very first line through even when it equals the initial empty fields.
    if (any_ && level == level_ && text == text_ && about == about_) {
        ++unshown_;
        return false;
    }
    unshown = takeUnshown();
    any_ = true;
    level_ = level;
    text_.assign(text);
    about_.assign(about);
    return true;
}

size_t LogRepeats::takeUnshown() {
    const size_t count = unshown_;
    unshown_ = 0;
    return count;
}

std::string LogRepeats::repeatsLine(size_t count) {
    return fmt::format("(the line above came {} more {})", count, count == 1 ? "time" : "times");
}

}  // namespace engine
