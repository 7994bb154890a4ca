/*
 * Hands the event name unchanged to the platform's analytics service.
 */
#include "services/Analytics.h"

#include "platform/AnalyticsService.h"

namespace services {

void Analytics::LogEvent(const std::string& name) {
    platform::AnalyticsService::get().LogEvent(name);
}

}  // namespace services
