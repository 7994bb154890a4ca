#pragma once

#include <string>

namespace platform {

// The local stand-in for the analytics service. Each event handed to it is recorded in the
// trace and appended to "analytics-events.jsonl" in the save folder, one JSON line
// {"time": ISO-8601 UTC, "name": ...} per event. Nothing leaves the machine.
class AnalyticsService {
public:
    static AnalyticsService& get();

    // Log an event by name, with no parameters. Never fails towards the caller: a file
    // that cannot be written costs one warning per run and the event is still traced.
    void LogEvent(const std::string& name);

    static constexpr const char* kEventsFile = "analytics-events.jsonl";

private:
    void append(const std::string& name);
    bool warned_ = false;
};

}  // namespace platform
