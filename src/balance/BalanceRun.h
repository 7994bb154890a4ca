#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace balance {

// One level played by the balance bot: what it is given.
struct BalanceSetup {
    int levelIndex = 0;  // 0..29
    uint64_t seed = 1;
    int gun = 0;       // store index of the gun in hand
    int32_t cash = 0;  // the wallet as the level starts
    std::filesystem::path assets;
    std::filesystem::path saveFolder;  // a fresh folder of this run's own
};

// And what came of it.
struct BalanceResult {
    int level = 0;  // 1..30, as players count
    uint64_t seed = 1;
    int gun = 0;
    std::string gunName;
    int32_t startCash = 0;
    bool won = false;
    std::string outcome;  // "win", "killed", "time up", "unfinished"
    float timeLeft = 0;   // seconds on the countdown when the fight ended
    int stars = 0;
    float hitPointsLeft = 0;
    float damageTaken = 0;  // every hit point lost, top-ups or not
    float maximumHitPoints = 0;
    int32_t kills = 0;  // counted towards the level's target
    int32_t shots = 0;
    int32_t hits = 0;        // shots that met an enemy
    int32_t headShots = 0;   // shots that met a head
    int32_t grenades = 0;    // thrown
    int32_t topUps = 0;      // health and grenade top-ups bought
    int32_t cash = 0;        // the wallet when the run ended
    double seconds = 0;      // game seconds the fight lasted
    bool seenFirst = false;  // some enemy was alerted before the first shot was fired

    // How hard the run was, 0 to 1: a loss is 1; a win is the mean of the share of the
    // time used and the share of a full health lost (up to all of it).
    double hardness(double fullTime) const;

    nlohmann::json toJson() const;
    // Throws nlohmann::json::exception on a record that lacks a field.
    static BalanceResult fromJson(const nlohmann::json& json);
};

}  // namespace balance
