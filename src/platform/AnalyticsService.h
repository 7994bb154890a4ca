#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "platform/DependencyStatus.h"

namespace platform {

// The analytics service's default app: what collection and events belong to.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

// The local stand-in for the analytics service. Each event handed to it is recorded in the
// trace and appended to "analytics-events.jsonl" in the save folder, one JSON line
// {"time": ISO-8601 UTC, "name": ...} per event. Nothing leaves the machine.
class AnalyticsService {
public:
    static AnalyticsService& get();

    // Log an event by name, with no parameters. Never fails towards the caller: a file
    // that cannot be written costs one warning per run and the event is still traced.
    void LogEvent(const std::string& name);

    // Checks (and would fix) what the service depends on. Returns at once; the
    // continuation gets the outcome later, on the outside services' notice thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    const AnalyticsApp& DefaultInstance() const { return defaultApp_; }
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collectionEnabled_; }

    static constexpr const char* kEventsFile = "analytics-events.jsonl";

private:
    void append(const std::string& name);
    static void record(const char* op);
    bool warned_ = false;
    AnalyticsApp defaultApp_;
    std::atomic<bool> collectionEnabled_{false};
};

}  // namespace platform
