#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The log files a player can attach to a report: this run's and those of the few runs
// before it. Beside this run's "longshot.log", "longshot.old.log" is the run before, then
// "longshot.old.2.log" and so on back to the oldest kept.
class LogRotation {
public:
    static constexpr int kOldRunsKept = 4;

    // The log of the run `age` runs back: 0 is this run's own `current`.
    static std::filesystem::path runLog(const std::filesystem::path& current, int age);

    // Makes room for a new run's log at `current`, its folder made if need be: each kept
    // log moves one run back and the oldest goes. A slot that is not a plain file, or a move
    // that fails, stops the moving there, so that no log overwrites another; what could not
    // be done is returned, "" when all went.
    static std::string rotate(const std::filesystem::path& current);
};

}  // namespace engine
