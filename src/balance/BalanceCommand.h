#pragma once

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace balance {

struct BalanceOptions {
    std::string levels = "1-30";  // A-B, or one level
    int seeds = 5;
    std::string out = "balance-report";
    std::filesystem::path assets;
    int jobs = 0;  // 0: one per core this process may use
};

// `longshot balance`: the bot plays each level of a range with several seeds, side by side,
// and writes summary.json, report.html and difficulty.svg. Exit status as the runner's: 0
// done, 1 when a level of the range was never won, 2 for bad arguments or a run that failed.
class BalanceCommand {
public:
    static constexpr int kMostSeeds = 1000;

    static CLI::App* add(CLI::App& cli, BalanceOptions& options);
    static int run(const BalanceOptions& options);

private:
    static int play(const BalanceOptions& options);
};

}  // namespace balance
