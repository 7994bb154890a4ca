/*
 * Boils the runs of a balance session down to figures per level and presents them as JSON, an HTML
 * page and an SVG curve. The constructor does all the sorting, grouping and averaging once. After
 * that the renderers only read the stored context, results and figures, so they can be called in
 * any order. write calls all three and hands their text to OutputFile.
 */
#include "balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "balance/OutputFile.h"
#include "balance/SvgChart.h"
#include "level/Timer.h"
#include "state/PrefKeys.h"

namespace balance {

namespace {

constexpr double kFullTime = level::Timer::kDefaultStart;
constexpr const char* kWinColour = "#4e9a06";
constexpr const char* kTimeColour = "#3465a4";
constexpr const char* kStarColour = "#c4a000";
constexpr const char* kCurveColour = "#cc0000";

// To `digits` decimals, as the nearest double of the decimal, so JSON shows it plainly.
double rounded(double value, int digits) {
    // For example 0.6667 to 2 digits: times 100 is 66.67, rounded 67, divided again 0.67.
    double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

// The member pointer picks the figure to plot, so one function feeds every chart. The scale turns
// shares into percent: a win rate of 0.6 with scale 100 becomes 60.
std::vector<SvgChart::Point> pointsOf(const std::vector<LevelFigures>& levels,
                                      double LevelFigures::*field, double scale) {
    std::vector<SvgChart::Point> points;
    for (const auto& l : levels)
        points.push_back({std::to_string(l.level), rounded(l.*field * scale, 2)});
    return points;
}

}  // namespace

// Expects runs of a single level: level, gun and starting cash are taken from the first run and
// not compared with the others. An empty list gives the default figures, which also keeps the
// divisions below away from zero.
LevelFigures BalanceReport::figuresOf(const std::vector<BalanceResult>& runs) {
    LevelFigures f;
    if (runs.empty()) return f;
    f.level = runs.front().level;
    f.gun = runs.front().gun;
    f.gunName = runs.front().gunName;
    f.startCash = runs.front().startCash;
    f.runs = static_cast<int>(runs.size());
    double hardness = 0, shots = 0, hits = 0;
    for (const auto& r : runs) {
        shots += r.shots;
        hits += r.hits;
        f.stars += r.won ? r.stars : 0;
        hardness += r.hardness(kFullTime);
        f.seenFirst += r.seenFirst ? 1 : 0;
        // A loss has already counted in the shots, hits, hardness and seenFirst sums; only the
        // figures that are means over wins skip it.
        if (!r.won) continue;
        ++f.wins;
        f.timeLeft += r.timeLeft;
        f.hitPointsLeft += r.hitPointsLeft;
    }
    // The divisors differ. With 5 runs and 3 wins of 3, 2 and 1 stars, the win rate is 3/5 = 0.6
    // and the stars are 6/5 = 1.2, while the time left is divided by 3.
    f.winRate = static_cast<double>(f.wins) / f.runs;
    f.stars /= f.runs;
    f.seenFirst /= f.runs;
    // Without a win both means stay 0; dividing would give NaN.
    if (f.wins) {
        f.timeLeft /= f.wins;
        f.hitPointsLeft /= f.wins;
    }
    // Taken over the level's shots together, not as a mean of the runs' ratios: 1 hit of 1 shot
    // and 0 of 9 give 0.1, not 0.5.
    f.accuracy = shots > 0 ? hits / shots : 0;
    f.difficulty = hardness / f.runs;
    return f;
}

BalanceReport::BalanceReport(Context context, std::vector<BalanceResult> results)
    : context_(std::move(context)), results_(std::move(results)) {
    // Level, then seed: the reports list runs in this order whatever order the results arrive in.
    std::sort(results_.begin(), results_.end(), [](const auto& a, const auto& b) {
        return a.level != b.level ? a.level < b.level : a.seed < b.seed;
    });
    // The map walks its keys in ascending order, so levels_ ends up sorted by level. A level
    // without results gets no entry, so figuresOf is not called here with an empty list.
    std::map<int, std::vector<BalanceResult>> byLevel;
    for (const auto& r : results_)
        byLevel[r.level].push_back(r);
    for (const auto& [level, runs] : byLevel)
        levels_.push_back(figuresOf(runs));
}

// Rounding happens only on the way out; levels_ keeps full precision for the charts and for
// callers of levels().
nlohmann::json BalanceReport::summary() const {
    nlohmann::json runs = nlohmann::json::array();
    for (const auto& r : results_)
        runs.push_back(r.toJson());
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& l : levels_)
        levels.push_back({{"level", l.level},
                          {"gun", l.gun},
                          {"gunName", l.gunName},
                          {"startCash", l.startCash},
                          {"runs", l.runs},
                          {"wins", l.wins},
                          {"winRate", rounded(l.winRate, 3)},
                          {"timeLeft", rounded(l.timeLeft, 1)},
                          {"stars", rounded(l.stars, 2)},
                          {"hitPointsLeft", rounded(l.hitPointsLeft, 1)},
                          {"accuracy", rounded(l.accuracy, 3)},
                          {"seenFirst", rounded(l.seenFirst, 3)},
                          {"difficulty", rounded(l.difficulty, 3)}});
    // The first entry becomes a two-number array, the range asked for. perLevel can be shorter
    // than that range, as it holds only levels that have results.
    return {{"levels", {context_.firstLevel, context_.lastLevel}},
            {"seeds", context_.seeds},
            {"parallel", context_.parallel},
            {"wallSeconds", rounded(context_.wallSeconds, 1)},
            {"load", context_.load},
            {"perLevel", levels},
            {"runs", runs}};
}

std::string BalanceReport::curveSvg() const {
    SvgChart chart("Difficulty across the levels (0 easy, 1 never won)", "", 1);
    return chart.line(pointsOf(levels_, &LevelFigures::difficulty, 1), kCurveColour);
}

std::string BalanceReport::html() const {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Longshot balance report</title>\n<style>\n"
        "body{font-family:sans-serif;margin:24px;color:#222}"
        "table{border-collapse:collapse}td,th{padding:3px 8px;border-bottom:1px solid #ddd;"
        "text-align:right}th{background:#f0f0f0}figure{margin:16px 0}\n"
        "</style>\n</head>\n<body>\n<h1>Longshot balance report</h1>\n";
    // The load text, like the gun names in the table, is escaped because it is free text going
    // into markup; the other values here are numbers.
    out += fmt::format(
        "<p>Levels {} to {}, {} seed(s) each, {} run(s) at a time; {:.1f} s in all; load {}.</p>\n",
        context_.firstLevel, context_.lastLevel, context_.seeds, context_.parallel,
        context_.wallSeconds, escapeMarkup(context_.load));
    // The charts are placed inline as SVG markup, so the page needs no picture files beside it.
    out += "<figure>" + curveSvg() + "</figure>\n";
    out += "<figure>" +
           SvgChart("Win rate", "%", 100)
               .bars(pointsOf(levels_, &LevelFigures::winRate, 100), kWinColour) +
           "</figure>\n";
    out += "<figure>" +
           SvgChart("Time left on a win", " s", kFullTime)
               .bars(pointsOf(levels_, &LevelFigures::timeLeft, 1), kTimeColour) +
           "</figure>\n";
    out += "<figure>" +
           SvgChart("Stars (a loss counts none)", "", state::kMostStars)
               .bars(pointsOf(levels_, &LevelFigures::stars, 1), kStarColour) +
           "</figure>\n";
    out +=
        "<table>\n<tr><th>level</th><th>gun</th><th>cash at start</th><th>wins</th>"
        "<th>time left (s)</th><th>stars</th><th>hit points left</th><th>hits per shot</th>"
        "<th>seen before the first shot</th><th>difficulty</th></tr>\n";
    // Wins appear as wins/runs, such as 3/5, and seenFirst is a share, so it is multiplied by 100
    // for its percent column.
    for (const auto& l : levels_)
        out += fmt::format(
            "<tr><td>{}</td><td>{}</td><td>{}</td><td>{}/{}</td><td>{:.1f}</td><td>{:.2f}</td>"
            "<td>{:.0f}</td><td>{:.2f}</td><td>{:.0f} %</td><td>{:.3f}</td></tr>\n",
            l.level, escapeMarkup(l.gunName), l.startCash, l.wins, l.runs, l.timeLeft, l.stars,
            l.hitPointsLeft, l.accuracy, l.seenFirst * 100, l.difficulty);
    out += "</table>\n</body>\n</html>\n";
    return out;
}

// The error code keeps create_directories from throwing; whether a folder is there afterwards
// decides, so one that existed before is accepted. The code only adds the reason to the message.
void BalanceReport::write(const std::filesystem::path& folder) const {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("cannot make the folder " + folder.string() +
                                 (error ? ": " + error.message() : ""));
    // The files are replaced one after another. If the second write throws, the summary is already
    // new and the curve is still the earlier one.
    OutputFile::write(folder / kSummaryFile, summary().dump(2) + "\n");
    OutputFile::write(folder / kReportFile, html());
    OutputFile::write(folder / kCurveFile, curveSvg());
}

}  // namespace balance
