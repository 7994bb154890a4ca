#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace balance {

// Runs jobs side by side, each in a process of its own (forked), so that every job starts
// from the same untouched program state whatever ran before it or beside it. A job gets a
// fresh scratch folder, removed when it ends, and answers with one JSON value.
class ProcessPool {
public:
    using Work = std::function<nlohmann::json(const std::string& scratchFolder)>;
    struct Outcome {
        bool ok = false;
        nlohmann::json value;  // the job's answer when ok
        std::string error;     // why not, otherwise
    };
    // Called in the parent as each job ends, in the order they end.
    using Done = std::function<void(size_t job, const Outcome&)>;
    // Thrown by run() when SIGINT or SIGTERM came: by then every job it started has been
    // ended and its scratch folder removed.
    struct Stopped {
        int signal;
    };

    // How many jobs at once suit this process: the cores it may run on.
    static int coresAvailable();

    // Runs every job, at most `parallel` at a time; returns their outcomes by job. The
    // calling process must have no other threads running (it forks). SIGINT and SIGTERM
    // stop it (see Stopped) instead of leaving its jobs to play on as orphans.
    static std::vector<Outcome> run(const std::vector<Work>& jobs, int parallel,
                                    const Done& done = {});
};

}  // namespace balance
