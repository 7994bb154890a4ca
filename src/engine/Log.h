#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

// The engine's log: fixed lines from the game ("Time has run out!") and the engine's own
// reports. Where lines go is up to the sinks (standard error, the runner's trace, ...).
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void clearSinks() { sinks_.clear(); }
    void write(LogLevel level, const std::string& text) const;
    void info(const std::string& text) const { write(LogLevel::Info, text); }
    void warning(const std::string& text) const { write(LogLevel::Warning, text); }
    void error(const std::string& text) const { write(LogLevel::Error, text); }

private:
    std::vector<Sink> sinks_;
};

}  // namespace engine
