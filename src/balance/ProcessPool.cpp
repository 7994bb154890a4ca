/*
 * Runs each job in a forked process of its own, several at once, and passes answers back through
 * files in a scratch folder per job. run starts children up to the limit, reaps those that ended
 * and otherwise sleeps in HeldSignals::wait. The child works in runChild, and the parent turns its
 * exit status and files into an Outcome in collect. A stop signal reaches the loop through
 * stopSignal; the remaining children are then killed and Stopped is thrown.
 */
#include "balance/ProcessPool.h"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace balance {

namespace {

constexpr const char* kAnswerFile = "answer.json";
constexpr const char* kErrorFile = "error.txt";
// collect only tells zero from the rest; the number itself shows up when the child left no error
// text.
constexpr int kChildFailed = 3;

// Set in a signal handler and read by the loop, hence this type. It is shared by the whole
// process, so two pools cannot run side by side in it.
volatile sig_atomic_t stopSignal = 0;

void noteStop(int signal) {
    stopSignal = signal;
}

void noteChild(int) {}

// While the pool runs, SIGINT, SIGTERM and SIGCHLD are held back and only let in while it
// waits: a stop is seen between two steps, never in the middle of starting or reaping a job.
class HeldSignals {
public:
    HeldSignals() {
        // Clears a stop noted during an earlier pool, which would otherwise end this one before it
        // starts a job.
        stopSignal = 0;
        sigemptyset(&held_);
        for (int signal : {SIGINT, SIGTERM, SIGCHLD})
            sigaddset(&held_, signal);
        // Blocked before the handlers go in. The earlier mask is kept for wait and restore.
        sigprocmask(SIG_BLOCK, &held_, &before_);
        struct sigaction stop {};
        stop.sa_handler = noteStop;
        sigemptyset(&stop.sa_mask);
        sigaction(SIGINT, &stop, &int_);
        sigaction(SIGTERM, &stop, &term_);
        struct sigaction child {};
        child.sa_handler = noteChild;  // not ignored, so that it ends a wait
        sigemptyset(&child.sa_mask);
        sigaction(SIGCHLD, &child, &chld_);
    }
    ~HeldSignals() { restore(); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // Until a signal comes: a job's end or a stop.
    void wait() const {
        // sigsuspend swaps the mask and sleeps in one step. A child that ends after the last reap
        // leaves its SIGCHLD pending, which ends the wait at once; unblocking first and sleeping
        // afterwards could miss it and sleep on.
        sigset_t open = before_;
        for (int signal : {SIGINT, SIGTERM, SIGCHLD})
            sigdelset(&open, signal);
        sigsuspend(&open);
    }
    // A job's process starts as the program did, with the system's own handlers.
    void restore() const {
        sigaction(SIGINT, &int_, nullptr);
        sigaction(SIGTERM, &term_, nullptr);
        sigaction(SIGCHLD, &chld_, nullptr);
        sigprocmask(SIG_SETMASK, &before_, nullptr);
    }

private:
    sigset_t held_, before_;
    struct sigaction int_ = {};
    struct sigaction term_ = {};
    struct sigaction chld_ = {};
};

// mkdtemp fills in the X's in place, so the pattern becomes the name of a new folder that no other
// job shares.
std::string makeScratchFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "longshot-balance-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder under " + base.string() + ": " +
                                 std::strerror(errno));
    return pattern;
}

// A file that cannot be opened reads as empty text; collect relies on that when a child left no
// error file.
std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The child's side: do the work, leave the answer (or what went wrong) in the folder.
[[noreturn]] void runChild(const ProcessPool::Work& work, const std::string& folder) {
    int status = 0;
    try {
        // After the fork the child has its own copy of memory, so a file carries the answer to the
        // parent.
        nlohmann::json answer = work(folder);
        std::ofstream out(std::filesystem::path(folder) / kAnswerFile, std::ios::trunc);
        out << answer.dump();
        // Closed before the check, since buffered text may fail only when it is flushed.
        out.close();
        if (!out) status = kChildFailed;
    } catch (const std::exception& e) {
        std::ofstream(std::filesystem::path(folder) / kErrorFile) << e.what();
        status = kChildFailed;
    } catch (...) {
        std::ofstream(std::filesystem::path(folder) / kErrorFile) << "unexpected fault";
        status = kChildFailed;
    }
    // No exit handlers: they belong to the parent.
    _exit(status);
}

// Three endings: killed by a signal, exit status 0, or another status. Status 0 alone is not
// success, as the answer must also parse.
ProcessPool::Outcome collect(const std::string& folder, int status) {
    ProcessPool::Outcome outcome;
    std::filesystem::path dir(folder);
    if (WIFSIGNALED(status)) {
        outcome.error = std::string("the run was ended by signal ") + strsignal(WTERMSIG(status));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        try {
            outcome.value = nlohmann::json::parse(readWhole(dir / kAnswerFile));
            outcome.ok = true;
        } catch (const std::exception& e) {
            outcome.error = std::string("the run's answer cannot be read: ") + e.what();
        }
    } else {
        std::string why = readWhole(dir / kErrorFile);
        outcome.error = why.empty()
                            ? "the run failed with status " +
                                  std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1)
                            : why;
    }
    // A folder that cannot be removed does not change the job's outcome.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return outcome;
}

}  // namespace

int ProcessPool::coresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the processors this process is allowed on: bound to 4 of 16 it gives 4. The count of
    // online processors is used only if this call fails.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

std::vector<ProcessPool::Outcome> ProcessPool::run(const std::vector<Work>& jobs, int parallel,
                                                   const Done& done) {
    // One slot per job from the start, so outcomes keep the order of the jobs although these end
    // in any order.
    std::vector<Outcome> outcomes(jobs.size());
    std::map<pid_t, std::pair<size_t, std::string>> running;
    // Its destructor gives the caller's signal handling back on a normal return and on a throw
    // alike.
    HeldSignals signals;
    size_t next = 0;
    // The jobs that have ended, without waiting; false when none had.
    auto reap = [&] {
        bool any = false;
        int status = 0;
        pid_t pid = 0;
        // Loops because several children ending close together may raise a single SIGCHLD. WNOHANG
        // makes it return 0 when children remain but none has ended.
        while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
            auto it = running.find(pid);
            if (it == running.end()) continue;
            // Copied out, because the erase below destroys the entry.
            auto [job, folder] = it->second;
            running.erase(it);
            outcomes[job] = collect(folder, status);
            if (done) done(job, outcomes[job]);
            any = true;
        }
        return any;
    };
    while ((next < jobs.size() || !running.empty()) && !stopSignal) {
        // At least one at a time: with a limit of 0 nothing would start and the outer loop would
        // never finish.
        while (next < jobs.size() && static_cast<int>(running.size()) < std::max(parallel, 1)) {
            size_t job = next++;
            std::string folder;
            try {
                folder = makeScratchFolder();
            } catch (const std::exception& e) {
                // A job that cannot be started is reported like a finished one, and the next is
                // tried.
                outcomes[job].error = e.what();
                if (done) done(job, outcomes[job]);
                continue;
            }
            std::fflush(nullptr);  // nothing buffered is written twice
            pid_t pid = fork();
            // runChild does not return, so the child never carries on with the parent's loop.
            if (pid == 0) {
                signals.restore();
                runChild(jobs[job], folder);
            }
            if (pid < 0) {
                outcomes[job].error = std::string("cannot start a run: ") + std::strerror(errno);
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
                if (done) done(job, outcomes[job]);
                continue;
            }
            running[pid] = {job, folder};
        }
        // Sleeps only when nothing was reaped; a job that ended has freed a place to fill first.
        if (!running.empty() && !reap() && !stopSignal) signals.wait();
    }
    if (!stopSignal) return outcomes;
    // Stopped: no job plays on without the pool, and no scratch is left behind.
    for (const auto& [pid, job] : running)
        kill(pid, SIGKILL);
    // All are killed before the first is waited for, so they end together. Each folder goes only
    // after its process has, which could otherwise still write into it.
    for (const auto& [pid, job] : running) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        std::error_code ignored;
        std::filesystem::remove_all(job.second, ignored);
    }
    // Outcomes gathered so far are dropped here; a caller has seen them only through done.
    throw Stopped{stopSignal};
}

}  // namespace balance
