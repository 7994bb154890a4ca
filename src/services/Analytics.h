#pragma once

#include <string>

namespace services {

// Where the game's own analytics events go (a level's outcome, say). They are handed to the
// analytics service at once, connected or not: unlike the facade's LogEvent, nothing is
// dropped offline and no ad request is recorded.
class Analytics {
public:
    static void LogEvent(const std::string& name);
};

}  // namespace services
