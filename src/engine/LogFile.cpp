#include "engine/LogFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

// "2026-12-24 05:01:02.345": the wall clock, to match a report's lines with what the
// player remembers.
std::string timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
    return text;
}

}  // namespace

std::filesystem::path LogFile::fileName(const std::filesystem::path& folder, int age) {
    if (age == 0) return folder / "longshot.log";
    return folder / ("longshot." + std::to_string(age) + ".log");
}

LogFile::LogFile(const std::filesystem::path& folder) : path_(fileName(folder, 0)) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        problem_ = "cannot make the log folder " + folder.string() + ": " + error.message();
        return;
    }
    rotate(folder);
    out_.open(path_, std::ios::binary | std::ios::trunc);
    if (!out_) problem_ = "cannot write the log file " + path_.string();
}

void LogFile::rotate(const std::filesystem::path& folder) {
    // Oldest first, so no file is moved onto one still to be kept. A file that cannot be
    // moved is written over: an old log is never worth stopping the game for.
    std::error_code ignored;
    std::filesystem::remove(fileName(folder, kKept - 1), ignored);
    for (int age = kKept - 2; age >= 0; --age) {
        if (std::filesystem::exists(fileName(folder, age), ignored))
            std::filesystem::rename(fileName(folder, age), fileName(folder, age + 1), ignored);
    }
}

void LogFile::write(LogLevel level, const std::string& text) {
    if (!out_.is_open()) return;
    out_ << timestamp() << ' ' << logLevelName(level) << ": " << text << '\n';
    out_.flush();
}

}  // namespace engine
