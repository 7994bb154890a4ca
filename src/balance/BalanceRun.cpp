/*
 * Rates how hard a single run was and converts its record to JSON and back. The two conversions
 * must use the same keys: a field added to one has to be added to the other.
 */
#include "balance/BalanceRun.h"

#include <algorithm>
#include <cmath>

namespace balance {

namespace {
// Figures to a tenth: the report reads them, nobody needs float noise.
double tenth(double value) {
    // For example 12.34 becomes 123.4, then 123, then 12.3. A record read back therefore holds the
    // rounded values, and its hardness can differ slightly from the original's.
    return std::round(value * 10) / 10;
}
}  // namespace

// With a full time of 100, 40 left and 30 of 100 hit points lost, a win scores (0.6 + 0.3) / 2 =
// 0.45.
double BalanceResult::hardness(double fullTime) const {
    if (!won) return 1;
    // The clamp keeps a countdown above fullTime from scoring below 0. A full time of zero or less
    // counts as all used.
    double timeUsed = fullTime > 0 ? std::clamp(1 - timeLeft / fullTime, 0.0, 1.0) : 1;
    // Damage includes points regained by top-ups, so it can exceed the maximum: 150 of 100 counts
    // as 1.
    double hurt = maximumHitPoints > 0 ? std::min(1.0, double{damageTaken} / maximumHitPoints) : 1;
    return (timeUsed + hurt) / 2;
}

nlohmann::json BalanceResult::toJson() const {
    return {{"level", level},
            {"seed", seed},
            {"gun", gun},
            {"gunName", gunName},
            {"startCash", startCash},
            {"won", won},
            {"outcome", outcome},
            {"timeLeft", tenth(timeLeft)},
            {"stars", stars},
            {"hitPointsLeft", tenth(hitPointsLeft)},
            {"damageTaken", tenth(damageTaken)},
            {"maximumHitPoints", tenth(maximumHitPoints)},
            {"kills", kills},
            {"shots", shots},
            {"hits", hits},
            {"headShots", headShots},
            {"grenades", grenades},
            {"topUps", topUps},
            {"cash", cash},
            {"seconds", tenth(seconds)},
            {"seenFirst", seenFirst}};
}

// at() throws on a missing key and get() on a value of an unsuitable type, so a half-filled result
// is never returned.
BalanceResult BalanceResult::fromJson(const nlohmann::json& json) {
    BalanceResult r;
    r.level = json.at("level").get<int>();
    r.seed = json.at("seed").get<uint64_t>();
    r.gun = json.at("gun").get<int>();
    r.gunName = json.at("gunName").get<std::string>();
    r.startCash = json.at("startCash").get<int32_t>();
    r.won = json.at("won").get<bool>();
    r.outcome = json.at("outcome").get<std::string>();
    r.timeLeft = json.at("timeLeft").get<float>();
    r.stars = json.at("stars").get<int>();
    r.hitPointsLeft = json.at("hitPointsLeft").get<float>();
    r.damageTaken = json.at("damageTaken").get<float>();
    r.maximumHitPoints = json.at("maximumHitPoints").get<float>();
    r.kills = json.at("kills").get<int32_t>();
    r.shots = json.at("shots").get<int32_t>();
    r.hits = json.at("hits").get<int32_t>();
    r.headShots = json.at("headShots").get<int32_t>();
    r.grenades = json.at("grenades").get<int32_t>();
    r.topUps = json.at("topUps").get<int32_t>();
    r.cash = json.at("cash").get<int32_t>();
    r.seconds = json.at("seconds").get<double>();
    // The one field with a default: a record without it reads as false instead of throwing.
    r.seenFirst = json.value("seenFirst", false);
    return r;
}

}  // namespace balance
