#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine {

// A line written again and again (auto fire, every frame the aim rests on an enemy) is
// shown once and then counted: the reader is told the count when another line comes, or
// at the end.
class LogRepeats {
public:
    // True when the line is to be shown: it differs from the last one. `unshown` is then
    // how many repeats of the last one were counted and not shown (0: none).
    bool take(LogLevel level, std::string_view text, std::string_view about, size_t& unshown);
    // The repeats of the last line not told yet, counted from zero again.
    size_t takeUnshown();
    LogLevel lastLevel() const { return level_; }
    // The line that tells `count` unshown repeats of the last one.
    static std::string repeatsLine(size_t count);

private:
    LogLevel level_ = LogLevel::Info;
    std::string text_;
    std::string about_;
    bool any_ = false;
    size_t unshown_ = 0;
};

}  // namespace engine
