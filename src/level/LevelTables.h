#pragma once

#include <string>

#include "level/KillTargets.h"
#include "level/LevelData.h"

// The level controller's tables: where the player stands on each level, and which hidden
// enemies each level releases at which kill count (assets/levels.json, made into
// level/LevelData.h by the build), with what follows from them.
namespace level {

// Where level index L's enemies start in the one list of every reinforcement enemy.
constexpr int reinforcementOffset(int levelIndex) {
    int offset = 0;
    for (int i = 0; i < levelIndex; ++i)
        offset += kReinforcements[i].enemyCount();
    return offset;
}

inline constexpr int kReinforcementTotal = reinforcementOffset(kLevelCount);

// The tools check the level file with a message naming the level; the build checks again
// what the game relies on: every batch comes at a kill count below the level's target,
// later than the one before, and releases the next enemies of the level's list.
constexpr bool schedulesHold() {
    for (int index = 0; index < kLevelCount; ++index) {
        const ReinforcementRow& row = kReinforcements[index];
        if (row.enemyCount() > kMaxLevelReinforcements) return false;
        int32_t lastKills = 0, lastEnemy = 0;
        for (int s = 0; s < row.stepCount(); ++s) {
            const ReinforcementStep& step = row.steps[s];
            if (step.killCount <= lastKills || step.killCount >= kKillTargets[index]) return false;
            if (step.firstEnemy != lastEnemy + 1 || step.lastEnemy < step.firstEnemy) return false;
            lastKills = step.killCount;
            lastEnemy = step.lastEnemy;
        }
    }
    return true;
}
static_assert(schedulesHold(), "assets/levels.json: a reinforcement schedule is out of order");
static_assert(!kPlayerSpots[0].moves, "level one keeps the rig where the scene puts it");
static_assert(kKillTargets.size() == kLevelCount);

// Field names: "LevelEnvTwentyOne", "ETEightteen", "L10EnemFour".
std::string environmentFieldName(int levelIndex);
std::string enemyGroupFieldName(int levelIndex);
std::string reinforcementFieldName(int levelNumber, int enemy);

}  // namespace level
