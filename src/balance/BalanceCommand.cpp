/*
 * Runs the balance subcommand: it checks the options, plays every chosen level with every seed in
 * separate processes, and writes the report. The gun prices are read first, since the gun and cash
 * for each level are worked out from them. One list of setups gives the order of the jobs, and the
 * same index leads from an outcome back to its level and seed. A failed run is reported and left
 * out while the rest still reach the report. The exit status tells failure, a level never won, and
 * success apart.
 */
#include "balance/BalanceCommand.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "balance/BalanceBot.h"
#include "balance/BalancePlan.h"
#include "balance/BalanceReport.h"
#include "balance/OutputFile.h"
#include "balance/ProcessPool.h"
#include "level/GameManager.h"
#include "level/KillTargets.h"
#include "menu/StoreControler.h"
#include "session/DataFolder.h"
#include "session/GameApp.h"
#include "state/SceneNames.h"

namespace balance {

namespace {

// Also returned when a run fails or the report cannot be written, not just for bad options.
constexpr int kUsageError = 2;
constexpr int kNeverWon = 1;
// Taken from the table of kill targets, so the accepted range follows the table's length.
constexpr int kLevelCount = static_cast<int>(level::kKillTargets.size());

// Both ends are included and counted from 1.
struct LevelRange {
    int first = 1;
    int last = kLevelCount;
};

// Digits only: signs, spaces and empty text are refused, while 007 reads as 7. The limit of six
// digits keeps the sum far inside an int.
std::optional<int> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "A-B" or "A", levels counted from 1; the reason when it is not a range of levels.
std::optional<LevelRange> parseLevels(const std::string& text, std::string& why) {
    // With no dash the first part is the whole text and serves as both ends, so 5 means 5 to 5. In
    // 1-2-3 the second part is 2-3, which is no number and is refused; so is 3- with its empty
    // end.
    auto dash = text.find('-');
    auto first = wholeNumber(text.substr(0, dash));
    auto last = dash == std::string::npos ? first : wholeNumber(text.substr(dash + 1));
    if (!first || !last) {
        why = fmt::format("--levels {}: write a level or a range of levels, as 1-30", text);
        return std::nullopt;
    }
    if (*first < 1 || *last > kLevelCount || *first > *last) {
        why = fmt::format("--levels {}: the levels are 1 to {}, the first no later than the last",
                          text, kLevelCount);
        return std::nullopt;
    }
    return LevelRange{*first, *last};
}

// The three load averages, or "unknown" on a system without that file.
std::string machineLoad() {
    std::ifstream in("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    if (!(in >> one >> five >> fifteen)) return "unknown";
    return fmt::format("{:.2f} {:.2f} {:.2f}", one, five, fifteen);
}

// The store's prices, from the menu's own scene data, read in a process of its own so that
// the level runs start from an untouched program.
std::vector<int32_t> storePrices(const std::filesystem::path& assets) {
    // Takes the folder by value, since the work is carried out in another process and its answer
    // comes back as JSON.
    ProcessPool::Work work = [assets](const std::string&) {
        session::GameApp::Options options;
        options.assets = assets;
        options.headless = true;
        session::GameApp game(std::move(options));
        game.start(state::scenes::MainMenu);
        auto store = menu::StoreControler::instance.lock();
        if (!store) throw std::runtime_error("the scene \"MainMenu\" has no gun store");
        return nlohmann::json(store->gunprice);
    };
    // One job gives one outcome, so front() is there to take. A failure inside the process is
    // thrown again here for play() to print.
    auto outcome = ProcessPool::run({work}, 1).front();
    if (!outcome.ok) throw std::runtime_error("the gun prices cannot be read: " + outcome.error);
    return outcome.value.get<std::vector<int32_t>>();
}

// Reports on the error stream after each finished run. On a terminal it rewrites a single line and
// ends it at the last run; elsewhere, as in a log file, each run gets a line of its own.
class Progress {
public:
    explicit Progress(size_t total) : total_(total), tty_(isatty(STDERR_FILENO)) {}
    void done(const std::string& what) {
        ++done_;
        double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        std::string line =
            fmt::format("balance: {}/{} runs, {:.0f} s; last: {}", done_, total_, seconds, what);
        if (tty_)
            std::cerr << "\r\033[K" << line << (done_ == total_ ? "\n" : "") << std::flush;
        else
            std::cerr << line << '\n';
    }
    double seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    // Must equal the number of jobs, or the closing line break on a terminal comes at the wrong
    // time or not at all.
    size_t total_;
    size_t done_ = 0;
    bool tty_;
    // A steady clock, so a change of the system's time does not disturb the seconds shown.
    Clock::time_point start_ = Clock::now();
};

}  // namespace

// The options are bound by reference and filled in during parsing, so the object must outlive the
// parser's work. Its values at this moment are the defaults shown in the help.
CLI::App* BalanceCommand::add(CLI::App& cli, BalanceOptions& options) {
    auto* command =
        cli.add_subcommand("balance", "Let a bot play the levels and report how hard each one is");
    command->add_option("--levels", options.levels, "Levels to play: A-B or one level (1 to 30)")
        ->capture_default_str();
    command->add_option("--seeds", options.seeds, "Seeds per level (1, 2, ... N)")
        ->capture_default_str()
        ->check(CLI::Range(1, kMostSeeds));
    command
        ->add_option("--out", options.out,
                     "Folder for summary.json, report.html and difficulty.svg")
        ->capture_default_str();
    // 0 is allowed and means one run per core, as play() works out later.
    command->add_option("--jobs", options.jobs, "Runs at a time (default: one per core)")
        ->check(CLI::Range(0, 1024));
    return command;
}

// Only a stop by signal is handled here; other errors that play() lets through go on to the
// caller.
int BalanceCommand::run(const BalanceOptions& options) {
    try {
        return play(options);
    } catch (const ProcessPool::Stopped& stop) {
        std::cerr << "\nlongshot balance: stopped by " << strsignal(stop.signal)
                  << "; its runs are ended and their scratch folders removed\n";
        // Ends as the signal would have ended it, so that a shell sees why.
        std::signal(stop.signal, SIG_DFL);
        std::raise(stop.signal);
        // Reached only if the raised signal did not end the process. The number follows the
        // shell's habit: signal 2 gives 130.
        return 128 + stop.signal;
    }
}

// Everything that can be refused cheaply is checked before the first process starts, so a mistake
// does not cost minutes of play.
int BalanceCommand::play(const BalanceOptions& options) {
    std::string why;
    auto range = parseLevels(options.levels, why);
    if (!range) {
        std::cerr << "longshot balance: " << why << '\n';
        return kUsageError;
    }
    if (options.assets.empty() ||
        !std::filesystem::is_directory(session::GameApp::scenesFolder(options.assets))) {
        std::cerr << "longshot balance: "
                  << (options.assets.empty() ? session::DataFolder::notFoundMessage()
                                             : "no scene folder in " + options.assets.string())
                  << '\n';
        return kUsageError;
    }
    std::filesystem::path out(options.out);
    std::error_code error;
    // The error is not decisive by itself; whether the folder is there afterwards is what counts.
    // It only adds the cause to the message.
    std::filesystem::create_directories(out, error);
    if (!std::filesystem::is_directory(out)) {
        std::cerr << "longshot balance: cannot use the folder " << out.string()
                  << (error ? ": " + error.message() : "") << '\n';
        return kUsageError;
    }

    // A pipe at summary.json would hold the report up for ever: refused before any run.
    for (const char* name :
         {BalanceReport::kSummaryFile, BalanceReport::kReportFile, BalanceReport::kCurveFile}) {
        if (std::string why = OutputFile::refusal(out / name); !why.empty()) {
            std::cerr << "longshot balance: " << why << '\n';
            return kUsageError;
        }
    }

    std::vector<int32_t> prices;
    try {
        prices = storePrices(options.assets);
    } catch (const std::exception& e) {
        std::cerr << "longshot balance: " << e.what() << '\n';
        return kUsageError;
    }
    std::vector<int32_t> targets(level::kKillTargets.begin(), level::kKillTargets.end());
    // Worked out over all levels, even for a narrow range, because the result is indexed by the
    // level's own number counted from 0.
    auto purses = BalancePlan::purses(prices, targets, level::GameManager::kCashPerKill);

    std::vector<BalanceSetup> setups;
    // Levels run outside and seeds inside: for levels 3-4 with two seeds, job 2 is level 4 with
    // seed 1.
    for (int levelNumber = range->first; levelNumber <= range->last; ++levelNumber)
        for (int seed = 1; seed <= options.seeds; ++seed) {
            BalanceSetup s;
            s.levelIndex = levelNumber - 1;
            s.seed = static_cast<uint64_t>(seed);
            s.gun = purses[static_cast<size_t>(s.levelIndex)].gun;
            s.cash = purses[static_cast<size_t>(s.levelIndex)].cash;
            s.assets = options.assets;
            setups.push_back(s);
        }
    std::vector<ProcessPool::Work> jobs;
    for (const auto& setup : setups)
        jobs.push_back([setup](const std::string& scratch) {
            BalanceSetup mine = setup;
            mine.saveFolder = std::filesystem::path(scratch) / "save";
            return BalanceBot(mine).play().toJson();
        });

    int parallel = options.jobs > 0 ? options.jobs : ProcessPool::coresAvailable();
    Progress progress(jobs.size());
    auto outcomes =
        ProcessPool::run(jobs, parallel, [&](size_t job, const ProcessPool::Outcome& o) {
            // The job's index is used rather than a count, since runs side by side need not finish
            // in order.
            const BalanceSetup& s = setups[job];
            std::string result = o.ok ? o.value.value("outcome", "?") : "failed";
            progress.done(fmt::format("level {} seed {}: {}", s.levelIndex + 1, s.seed, result));
        });

    std::vector<BalanceResult> results;
    int status = 0;
    // A result that cannot be read back is treated like a failed run: it is named, sets the
    // status, and the loop goes on.
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const BalanceSetup& s = setups[i];
        try {
            if (!outcomes[i].ok) throw std::runtime_error(outcomes[i].error);
            results.push_back(BalanceResult::fromJson(outcomes[i].value));
        } catch (const std::exception& e) {
            std::cerr << fmt::format("longshot balance: level {} seed {}: {}\n", s.levelIndex + 1,
                                     s.seed, e.what());
            status = kUsageError;
        }
    }
    // Built after the last run, so the seconds cover all of them and the load is the machine's at
    // the end.
    BalanceReport::Context context{range->first, range->last,        options.seeds,
                                   parallel,     progress.seconds(), machineLoad()};
    BalanceReport report(context, results);
    try {
        report.write(out);
    } catch (const std::exception& e) {
        std::cerr << "longshot balance: " << e.what() << '\n';
        return kUsageError;
    }
    std::string neverWon;
    for (const auto& l : report.levels())
        if (l.wins == 0) neverWon += (neverWon.empty() ? "" : ", ") + std::to_string(l.level);
    std::cerr << "balance: wrote " << (out / BalanceReport::kSummaryFile).string() << ", "
              << (out / BalanceReport::kReportFile).string() << " and "
              << (out / BalanceReport::kCurveFile).string() << '\n';
    // A failed run outranks a level never won, because the win counts then rest on incomplete
    // results.
    if (status != 0) return status;
    if (!neverWon.empty()) {
        std::cerr << "longshot balance: never won: level " << neverWon << '\n';
        return kNeverWon;
    }
    return 0;
}

}  // namespace balance
