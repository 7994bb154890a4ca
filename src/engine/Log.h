#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

// The engine's log: fixed lines from the game ("Time has run out!") and the engine's own
// reports. Where lines go is up to the sinks (standard error, the runner's trace, ...).
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    // A sink for people (the log file, the console): it is also told what a bare line is
    // about, where the writer says so.
    using ReaderSink = std::function<void(LogLevel, const std::string&, std::string_view about)>;

    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void addReaderSink(ReaderSink sink) { readerSinks_.push_back(std::move(sink)); }
    void clearSinks() {
        sinks_.clear();
        readerSinks_.clear();
    }
    void write(LogLevel level, const std::string& text, std::string_view about = {}) const;
    void info(const std::string& text, std::string_view about = {}) const {
        write(LogLevel::Info, text, about);
    }
    void warning(const std::string& text) const { write(LogLevel::Warning, text); }
    // A line for people only (the log file, the console), not for the trace: what the front
    // end says about its own devices and files, which a replay of the session does not see.
    void tellReaders(LogLevel level, const std::string& text) const;
    void error(const std::string& text) const { write(LogLevel::Error, text); }

    // A line as a reader is shown it: control characters escaped, and a line of more than
    // `longest` bytes cut to its start with its length told.
    static std::string readable(std::string_view text, size_t longest = kLongestReadable);
    static constexpr size_t kLongestReadable = 2000;

private:
    std::vector<Sink> sinks_;
    std::vector<ReaderSink> readerSinks_;
};

}  // namespace engine
