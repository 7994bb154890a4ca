#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/LogRepeats.h"

namespace engine {

// The log a player attaches to a report: every line of the engine's log with the moment it
// was written, a line that repeats counted rather than repeated. Lines come from notice
// threads too; each is written whole.
class LogFile {
public:
    // Told once, the first time a line cannot be written (a full disk, say).
    using Trouble = std::function<void(const std::string&)>;
    enum class Start {
        Append,    // after what the file holds: the runs before were moved along first
        Truncate,  // over it: a file this kind of run always rewrites
    };

    // Opens `path`, only a plain file and never through a link; null, with the reason in
    // `why`, when it cannot.
    static std::unique_ptr<LogFile> open(const std::filesystem::path& path, Start start,
                                         Trouble trouble, std::string& why);
    ~LogFile();  // tells the count of a last line that repeated
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void write(LogLevel level, const std::string& text, std::string_view about);
    const std::filesystem::path& path() const { return path_; }

    // "2027-01-04 16:30:12.345": the local time, to the millisecond.
    static std::string stamp();

private:
    LogFile(std::filesystem::path path, int fd, Trouble trouble);
    void put(LogLevel level, const std::string& text);

    std::filesystem::path path_;
    int fd_;
    Trouble trouble_;
    std::mutex mutex_;
    LogRepeats repeats_;
    bool failed_ = false;
};

}  // namespace engine
