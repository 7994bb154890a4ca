/*
 * Builds the scene's field names from level and enemy numbers, odd spellings included. The first
 * two functions take a level index from 0, the third a level number and an enemy number, both from
 * 1. None checks its range.
 */
#include "level/LevelTables.h"

namespace level {

namespace {

const char* const kNumberWords[kLevelCount] = {
    "One",        "Two",       "Three",       "Four",        "Five",        "Six",
    "Seven",      "Eight",     "Nine",        "Ten",         "Eleven",      "Twelve",
    "Thirteen",   "Fourteen",  "Fifteen",     "Sixteen",     "Seventeen",   "Eighteen",
    "Nineteen",   "Twenty",    "TwentyOne",   "TwentyTwo",   "TwentyThree", "TwentyFour",
    "TwentyFive", "TwentySix", "TwentySeven", "TwentyEight", "TwentyNine",  "Thirty"};

// The enemy lists have spellings of their own: "one", "Eightteen", "Twentyone".
const char* const kEnemyWords[kMaxLevelReinforcements] = {
    "one",        "Two",       "Three",       "Four",        "Five",        "Six",
    "Seven",      "Eight",     "Nine",        "Ten",         "Eleven",      "Twelve",
    "Thirteen",   "Fourteen",  "Fifteen",     "Sixteen",     "Seventeen",   "Eightteen",
    "Nineteen",   "Twenty",    "Twentyone",   "TwentyTwo",   "TwentyThree", "TwentyFour",
    "TwentyFive", "TwentySix", "TwentySeven", "TwentyEight", "TwentyNine"};

// A few of the enemy fields were named without the y of "Enemy".
bool dropsY(int levelNumber, int enemy) {
    // Level 10, enemy 4 gives "L10EnemFour", but level 9 gives "L9EnemyFour"; enemy 13 keeps its y
    // on level 19, and enemy 24 drops it on every level.
    return (enemy == 4 && levelNumber >= 10) ||
           (enemy == 13 && levelNumber >= 14 && levelNumber != 19) || enemy == 24;
}

}  // namespace

std::string environmentFieldName(int levelIndex) {
    return std::string("LevelEnv") + kNumberWords[levelIndex];
}

std::string enemyGroupFieldName(int levelIndex) {
    // Index 17 is level 18, whose group field has a double t that kNumberWords lacks.
    return levelIndex == 17 ? "ETEightteen" : std::string("ET") + kNumberWords[levelIndex];
}

std::string reinforcementFieldName(int levelNumber, int enemy) {
    std::string name = std::to_string(levelNumber);
    name.insert(name.begin(), 'L');  // g++ 12 warns wrongly on "L" + std::string
    name += dropsY(levelNumber, enemy) ? "Enem" : "Enemy";
    // Enemies count from 1, the table from 0.
    name += kEnemyWords[enemy - 1];
    return name;
}

}  // namespace level
