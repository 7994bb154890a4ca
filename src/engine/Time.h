#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Game time is real time scaled by the time scale.
struct Time {
    double time = 0;      // game clock, seconds
    double realTime = 0;  // real seconds since the app started
    double deltaTimeExact = 0;
    float deltaTime = 0;          // this frame's game-time length
    float unscaledDeltaTime = 0;  // this frame's real length
    float timeScale = 1;
    int64_t frameCount = 0;
};

}  // namespace engine
