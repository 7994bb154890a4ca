/*
 * Records analytics calls in the engine's trace and appends logged events to a file in the save
 * folder. LogEvent needs a running engine, while the dependency check needs the current StandIns
 * and answers through its delayed notices. Collection is a stored flag that LogEvent does not
 * consult.
 */
#include "platform/AnalyticsService.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "platform/StandIns.h"

namespace platform {

namespace {

std::string isoTimestampNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1500 ms since the epoch leaves 500.
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 is held as 124 and 2 and printed
    // as 2024-03.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

}  // namespace

AnalyticsService& AnalyticsService::get() {
    static AnalyticsService service;
    return service;
}

// Returns early without an engine, because engine::world() is needed to reach the trace.
void AnalyticsService::record(const char* op) {
    if (!engine::Engine::exists()) return;
    const auto& trace = engine::world().trace();
    if (trace.enabled())
        trace.emit("sdk", {{"network", "analytics"},
                           {"op", op},
                           {"format", "analytics"},
                           {"unit", ""},
                           {"arg", ""}});
}

void AnalyticsService::LogEvent(const std::string& name) {
    record("log");
    if (!engine::Engine::exists()) return;  // no game running: nothing to record it in
    const auto& trace = engine::world().trace();
    if (trace.enabled()) trace.emit("analytics", {{"name", name}});
    append(name);
}

void AnalyticsService::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    record("check");
    auto* world = StandIns::current();
    if (!world) return;  // nobody outside to answer
    // The check reports a missing dependency when the outside world says so.
    auto status = world->settings().fills(FillFormat::Analytics)
                      ? DependencyStatus::Available
                      : DependencyStatus::UnavailableMissing;
    // The status is settled at the call and captured by value, so a settings change during the
    // delay does not alter the answer. An empty continuation is skipped, since calling it would
    // throw.
    world->afterDelay([continuation = std::move(continuation), status] {
        if (continuation) continuation(status);
    });
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    record("enable");
    collectionEnabled_ = enabled;
}

// Callers must have checked that the engine exists. An empty save folder means the event is not
// written, and no warning is given.
void AnalyticsService::append(const std::string& name) {
    const auto& folder = engine::world().saveFolder();
    if (folder.empty()) return;
    nlohmann::ordered_json line{{"time", isoTimestampNow()}, {"name", name}};
    std::ofstream out(folder / kEventsFile, std::ios::app);
    // The replace handler substitutes invalid UTF-8 in a name; the default handler would throw out
    // of LogEvent.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (out) return;
    if (!warned_)
        engine::log().warning("Analytics events cannot be written to " +
                              (folder / kEventsFile).string() + "; they are not kept");
    warned_ = true;
}

}  // namespace platform
