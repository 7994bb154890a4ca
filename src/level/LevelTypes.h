#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"

// The shapes of the level table. Its values come from assets/levels.json, made into
// level/LevelData.h by the build. Level index L (0..29) is level number L + 1, the number
// the scene's field names carry.
namespace level {

inline constexpr int kLevelCount = 30;

struct PlayerSpot {
    bool moves = false;  // level one keeps the placement the scene gives the rig
    engine::Vec3 position;
    float turnDegrees = 0;  // about the rig's own vertical axis, on top of its orientation
};

// When exactly `killCount` enemies have died, enemies firstEnemy..lastEnemy (1-based, in
// the level's own list) are shown.
struct ReinforcementStep {
    int32_t killCount = 0;
    int32_t firstEnemy = 0;
    int32_t lastEnemy = 0;
};

inline constexpr int kMaxReinforcementSteps = 7;
inline constexpr int kMaxLevelReinforcements = 29;  // the field names count up to "TwentyNine"

struct ReinforcementRow {
    std::array<ReinforcementStep, kMaxReinforcementSteps> steps{};

    constexpr int stepCount() const {
        int n = 0;
        while (n < kMaxReinforcementSteps && steps[n].killCount > 0)
            ++n;
        return n;
    }
    constexpr int32_t enemyCount() const {
        int n = stepCount();
        return n == 0 ? 0 : steps[n - 1].lastEnemy;
    }
};

}  // namespace level
