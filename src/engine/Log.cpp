/*
 * Turns log levels into words and hands each line to the sinks in the order they were added.
 */
#include "engine/Log.h"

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
    // Reached only by a value outside the three enumerators.
    return "info";
}

void Log::write(LogLevel level, const std::string& text) const {
    for (const auto& sink : sinks_)
        sink(level, text);
}

}  // namespace engine
