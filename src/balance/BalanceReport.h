#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "balance/BalanceRun.h"

namespace balance {

// One level's figures over its seeds.
struct LevelFigures {
    int level = 0;
    int gun = 0;
    std::string gunName;
    int32_t startCash = 0;
    int runs = 0;
    int wins = 0;
    double winRate = 0;        // 0..1
    double timeLeft = 0;       // mean seconds left over the wins
    double stars = 0;          // mean over every run, a loss counting none
    double hitPointsLeft = 0;  // mean over the wins
    double accuracy = 0;       // hits per shot
    double seenFirst = 0;      // share of the runs in which the bot was seen before it fired
    // 0 (won at once, unhurt) to 1 (never won): the mean hardness of the runs.
    double difficulty = 0;
};

// summary.json, report.html and difficulty.svg of a balance run.
class BalanceReport {
public:
    static constexpr const char* kSummaryFile = "summary.json";
    static constexpr const char* kReportFile = "report.html";
    static constexpr const char* kCurveFile = "difficulty.svg";

    struct Context {
        int firstLevel = 1;
        int lastLevel = 30;
        int seeds = 5;
        int parallel = 1;
        double wallSeconds = 0;
        std::string load;  // the machine's load averages as the run ended
    };

    BalanceReport(Context context, std::vector<BalanceResult> results);

    const std::vector<LevelFigures>& levels() const { return levels_; }
    nlohmann::json summary() const;
    std::string html() const;
    // The difficulty curve with the win rate, as a picture of its own (the README's).
    std::string curveSvg() const;
    // Writes the three files into `folder` (created if missing), each whole or not at all;
    // throws std::runtime_error naming the file that could not be written and why.
    void write(const std::filesystem::path& folder) const;

    static LevelFigures figuresOf(const std::vector<BalanceResult>& runs);

private:
    Context context_;
    std::vector<BalanceResult> results_;
    std::vector<LevelFigures> levels_;
};

}  // namespace balance
