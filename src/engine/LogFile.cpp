/*
 * Sends log lines to a plain file, with one mutex over both the repeat counter and the writing, so
 * lines from several threads neither mix nor miscount. A line passes the repeat filter first; one
 * that differs from the last goes to the disk, after a line telling how many repeats were held
 * back. An object exists only once its descriptor is known to be a regular file, and the
 * destructor closes it.
 */
#include "engine/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

namespace engine {

std::unique_ptr<LogFile> LogFile::open(const std::filesystem::path& path, Start start,
                                       Trouble trouble, std::string& why) {
    const int mode = start == Start::Append ? O_APPEND : O_TRUNC;
    // O_NONBLOCK keeps a pipe under this name from hanging the start; O_NOFOLLOW makes a link fail
    // with ELOOP.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | mode, 0644);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a link" : std::strerror(errno);
        return nullptr;
    }
    struct stat found {};
    // Asked of the descriptor, not the path, so the answer is about the very file that will be
    // written.
    if (fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) {
        why = "it is not a plain file";
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(path, fd, std::move(trouble)));
}

LogFile::LogFile(std::filesystem::path path, int fd, Trouble trouble)
    : path_(std::move(path)), fd_(fd), trouble_(std::move(trouble)) {}

LogFile::~LogFile() {
    {
        std::lock_guard lock(mutex_);
        // Must come before the close: a count still held here has no later line to bring it out.
        if (const size_t unshown = repeats_.takeUnshown())
            put(repeats_.lastLevel(), LogRepeats::repeatsLine(unshown));
    }
    close(fd_);
}

std::string LogFile::stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return fmt::format("{}.{:03}", text, millis);
}

void LogFile::write(LogLevel level, const std::string& text, std::string_view about) {
    std::lock_guard lock(mutex_);
    // Read before take(), which overwrites the level: the count line belongs to the old line's
    // level.
    const LogLevel previous = repeats_.lastLevel();
    size_t unshown = 0;
    if (!repeats_.take(level, text, about, unshown)) return;
    if (unshown > 0) put(previous, LogRepeats::repeatsLine(unshown));
    std::string shown = Log::readable(text);
    if (!about.empty()) shown += " (" + Log::readable(about) + ")";
    put(level, shown);
}

void LogFile::put(LogLevel level, const std::string& text) {
    const std::string line = stamp() + " " + logLevelName(level) + ": " + text + "\n";
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t wrote = ::write(fd_, line.data() + done, line.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // Said once: a full disk would otherwise have every line say so.
            if (!failed_ && trouble_) {
                // Runs with mutex_ held, so the callback must not write to this same LogFile.
                trouble_(
                    fmt::format("the log file {} cannot be written ({}); lines from "
                                "here on may be missing from it",
                                path_.string(), wrote < 0 ? std::strerror(errno) : "no room"));
            }
            // Silences only the callback; later lines still try the disk.
            failed_ = true;
            return;
        }
        done += static_cast<size_t>(wrote);
    }
}

}  // namespace engine
