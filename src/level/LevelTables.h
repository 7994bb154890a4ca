#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Math.h"

// The level controller's tables: where the player stands on each level, and which hidden
// enemies each level releases at which kill count. Level index L (0..29) is level number
// L + 1, the number the scene's field names carry.
namespace level {

inline constexpr int kLevelCount = 30;

struct PlayerSpot {
    bool moves = false;  // level one keeps the placement the scene gives the rig
    engine::Vec3 position;
    float turnDegrees = 0;  // about the rig's own vertical axis, on top of its orientation
};

inline constexpr float kY = -2.62f;
inline constexpr float kBackTurn = -190.28f;  // belongs to the spot (-46.73, -33.94)

inline constexpr std::array<PlayerSpot, kLevelCount> kPlayerSpots{{
    {false, {}, 0},
    {true, {-46.73f, kY, -33.94f}, kBackTurn},
    {true, {55.5f, kY, -35.5f}, 0},
    {true, {-2.87f, kY, 50.16f}, 0},
    {true, {-50.25f, kY, -26.59f}, 0},
    {true, {-46.9f, kY, -50.8f}, 0},
    {true, {-45.48f, kY, 18.28f}, 0},
    {true, {-46.1f, kY, 47.5f}, 0},
    {true, {48.58f, kY, -11.53f}, 0},
    {true, {-51.4f, kY, 31.2f}, 0},
    {true, {-46.73f, kY, -33.94f}, kBackTurn},
    {true, {55.5f, kY, -35.5f}, 0},
    {true, {-2.87f, kY, 50.16f}, 0},
    {true, {-50.25f, kY, -26.59f}, 0},
    {true, {-46.9f, kY, -50.8f}, 0},
    {true, {-45.48f, kY, 18.28f}, 0},
    {true, {-46.1f, kY, 47.5f}, 0},
    {true, {48.58f, kY, -11.53f}, 0},
    {true, {-51.4f, kY, 31.2f}, 0},
    {true, {-46.73f, kY, -33.94f}, kBackTurn},
    {true, {55.5f, kY, -35.5f}, 0},
    {true, {-2.87f, kY, 50.16f}, 0},
    {true, {-50.25f, kY, -26.59f}, 0},
    {true, {-46.9f, kY, -50.8f}, 0},
    {true, {-45.48f, kY, 18.28f}, 0},
    {true, {-49.7f, kY, -10.9f}, 0},
    {true, {-50.0f, kY, -49.6f}, 0},
    {true, {-46.1f, kY, 47.5f}, 0},
    {true, {48.58f, kY, -11.53f}, 0},
    {true, {-51.4f, kY, 31.2f}, 0},
}};

// When exactly `killCount` enemies have died, enemies firstEnemy..lastEnemy (1-based, in
// the level's own list) are shown.
struct ReinforcementStep {
    int32_t killCount = 0;
    int32_t firstEnemy = 0;
    int32_t lastEnemy = 0;
};

inline constexpr int kMaxReinforcementSteps = 7;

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

// By level index; level one has no reinforcements.
inline constexpr std::array<ReinforcementRow, kLevelCount> kReinforcements{{
    {},
    {{{{2, 1, 2}, {4, 3, 3}}}},
    {{{{2, 1, 2}, {4, 3, 3}}}},
    {{{{2, 1, 2}, {4, 3, 4}, {6, 5, 5}}}},
    {{{{2, 1, 2}, {4, 3, 4}, {6, 5, 5}, {7, 6, 6}, {8, 7, 7}}}},
    {{{{3, 1, 2}, {5, 3, 4}, {7, 5, 5}, {8, 6, 7}}}},
    {{{{2, 1, 2}, {4, 3, 4}, {6, 5, 5}, {7, 6, 6}}}},
    {{{{3, 1, 2}, {5, 3, 5}, {8, 6, 6}, {9, 7, 7}}}},
    {{{{2, 1, 2}, {4, 3, 3}, {5, 4, 5}, {7, 6, 6}, {8, 7, 7}}}},
    {{{{3, 1, 2}, {5, 3, 5}, {8, 6, 6}, {9, 7, 7}, {10, 8, 8}}}},
    {{{{3, 1, 3}, {6, 4, 6}, {9, 7, 8}, {11, 9, 9}}}},
    {{{{4, 1, 3}, {7, 4, 6}, {10, 7, 8}, {12, 9, 10}}}},
    {{{{3, 1, 3}, {6, 4, 6}, {9, 7, 10}, {13, 11, 12}}}},
    {{{{4, 1, 3}, {7, 4, 6}, {10, 7, 10}, {14, 11, 12}, {16, 13, 13}}}},
    {{{{3, 1, 3}, {6, 4, 7}, {10, 8, 11}, {14, 12, 14}, {17, 15, 16}}}},
    {{{{4, 1, 4}, {8, 5, 7}, {11, 8, 12}, {16, 13, 15}, {19, 16, 16}}}},
    {{{{3, 1, 3}, {6, 4, 7}, {10, 8, 11}, {14, 12, 15}, {18, 16, 18}}}},
    {{{{3, 1, 3}, {6, 4, 7}, {10, 8, 11}, {14, 12, 15}, {18, 16, 17}, {20, 18, 19}}}},
    {{{{3, 1, 4}, {7, 5, 8}, {11, 9, 12}, {15, 13, 16}, {19, 17, 19}, {22, 20, 20}}}},
    {{{{4, 1, 4}, {8, 5, 7}, {11, 8, 11}, {15, 12, 15}, {19, 16, 19}, {23, 20, 21}}}},
    {{{{4, 1, 5}, {9, 6, 10}, {14, 11, 16}, {20, 17, 21}, {25, 22, 22}}}},
    {{{{4, 1, 5}, {9, 6, 10}, {14, 11, 15}, {19, 16, 18}, {22, 19, 20}}}},
    {{{{4, 1, 6}, {10, 7, 11}, {15, 12, 16}, {20, 17, 21}, {25, 22, 23}}}},
    {{{{5, 1, 5}, {10, 6, 9}, {14, 10, 14}, {19, 15, 18}, {23, 19, 21}}}},
    {{{{4, 1, 4}, {8, 5, 11}, {15, 12, 15}, {19, 16, 19}, {23, 20, 22}, {26, 23, 24}}}},
    {{{{4, 1, 5},
       {9, 6, 9},
       {13, 10, 13},
       {17, 14, 16},
       {20, 17, 20},
       {24, 21, 23},
       {27, 24, 25}}}},
    {{{{4, 1, 5},
       {9, 6, 10},
       {14, 11, 15},
       {19, 16, 18},
       {22, 19, 21},
       {25, 22, 24},
       {28, 25, 26}}}},
    {{{{5, 1, 4},
       {9, 5, 9},
       {14, 10, 14},
       {19, 15, 18},
       {23, 19, 21},
       {26, 22, 24},
       {29, 25, 26}}}},
    {{{{4, 1, 5},
       {9, 6, 9},
       {13, 10, 15},
       {19, 16, 19},
       {23, 20, 23},
       {27, 24, 26},
       {30, 27, 28}}}},
    {{{{5, 1, 4}, {9, 5, 8}, {13, 9, 14}, {19, 15, 19}, {24, 20, 22}, {27, 23, 26}, {31, 27, 29}}}},
}};

// Where level index L's enemies start in the one list of every reinforcement enemy.
constexpr int reinforcementOffset(int levelIndex) {
    int offset = 0;
    for (int i = 0; i < levelIndex; ++i)
        offset += kReinforcements[i].enemyCount();
    return offset;
}

inline constexpr int kReinforcementTotal = reinforcementOffset(kLevelCount);
static_assert(kReinforcementTotal == 451);

// Field names: "LevelEnvTwentyOne", "ETEightteen", "L10EnemFour".
std::string environmentFieldName(int levelIndex);
std::string enemyGroupFieldName(int levelIndex);
std::string reinforcementFieldName(int levelNumber, int enemy);

}  // namespace level
