/*
 * Turns the frame times gathered in a run into a JSON report, beside startup time, memory and the
 * last frame's draw counts. Times are held in seconds and become milliseconds only in the report.
 * Memory is read from the system when write() runs, so the resident figure is that of the moment
 * of writing.
 */
#include "window/WindowStats.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <numeric>
#include <sstream>

#include <nlohmann/json.hpp>

namespace window {

namespace {

// Set with the file's statics, normally before main() runs, so startup time takes in the setup
// done there.
const WindowStats::Clock::time_point kLoaded = WindowStats::Clock::now();

// Picks the value of nearest rank, without interpolating. The vector comes by value, so sorting
// leaves the caller's frame order alone. Of 10 values, 0.5 gives index 5, the sixth smallest, and
// 0.95 gives index 9, the largest.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

nlohmann::ordered_json summary(const std::vector<double>& seconds) {
    nlohmann::ordered_json j;
    j["frames"] = seconds.size();
    j["median_ms"] = percentile(seconds, 0.5) * 1000;
    j["p95_ms"] = percentile(seconds, 0.95) * 1000;
    j["p99_ms"] = percentile(seconds, 0.99) * 1000;
    j["max_ms"] = seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()) * 1000;
    double total = std::accumulate(seconds.begin(), seconds.end(), 0.0);
    j["mean_ms"] = seconds.empty() ? 0 : total / static_cast<double>(seconds.size()) * 1000;
    return j;
}

double statusField(const char* name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(name);
    while (std::getline(status, line))
        if (line.compare(0, length, name) == 0) {
            // Skips the name and its colon; the read then passes the blanks and stops at the unit,
            // so 204800 kB comes back as 200.
            std::istringstream in(line.substr(length + 1));
            double kilobytes = 0;
            in >> kilobytes;
            return kilobytes / 1024;
        }
    // Also the answer where the status file can't be opened.
    return 0;
}

}  // namespace

WindowStats::Clock::time_point WindowStats::launch() {
    return kLoaded;
}

void WindowStats::firstFrameShown() {
    // Below zero means not yet measured, so later calls leave the first time standing.
    if (startupSeconds_ < 0)
        startupSeconds_ = std::chrono::duration<double>(Clock::now() - kLoaded).count();
}

double WindowStats::residentMegabytes() {
    return statusField("VmRSS");
}

double WindowStats::peakResidentMegabytes() {
    return statusField("VmHWM");
}

bool WindowStats::write(const std::string& path, const std::string& renderer, int width, int height,
                        std::string& error) const {
    nlohmann::ordered_json j;
    j["renderer"] = renderer;
    j["width"] = width;
    j["height"] = height;
    j["fullscreen"] = fullscreen_;
    j["vsync"] = vsync_;
    j["processors"] = processors_;
    j["tier"] = tier_.light ? "light" : "full";
    j["render_scale"] = tier_.renderScale;
    j["shadow_size"] = tier_.shadowSize;
    // Reads -1000 if no first frame was ever reported.
    j["startup_ms"] = startupSeconds_ * 1000;
    j["work"] = summary(work_);
    j["update"] = summary(update_);
    j["draw"] = summary(draw_);
    j["interval"] = summary(intervals_);
    j["resident_mb"] = residentMegabytes();
    j["peak_resident_mb"] = peakResidentMegabytes();
    j["last_frame"] = {{"triangles", lastDraw_.triangles},
                       {"draw_calls", lastDraw_.drawCalls},
                       {"distinct_meshes", lastDraw_.distinctMeshes},
                       {"lit_objects", lastDraw_.litObjects},
                       {"lights", lastDraw_.lights}};
    j["kill_cam"] = {
        {"started", killCamsStarted_}, {"ended", killCamsEnded_}, {"skipped", killCamsSkipped_}};
    j["footfalls_heard"] = footfallsHeard_;
    std::ofstream out(path);
    out << j.dump(2) << "\n";
    // A file that didn't open leaves the stream failed too, so this one check covers both opening
    // and writing.
    if (!out) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace window
