/*
 * Keeps the two connected reader functions in static pointers and calls them afresh on each query,
 * caching no value. Until connect has run, both are null and a query throws, naming the object it
 * lacks.
 */
#include "level/PlayerStats.h"

#include "engine/MissingReference.h"

namespace level {

PlayerStats::HitPointsReader PlayerStats::hitPoints_ = nullptr;
PlayerStats::GrenadeAmmoReader PlayerStats::grenadeAmmo_ = nullptr;

void PlayerStats::connect(HitPointsReader hitPoints, GrenadeAmmoReader grenadeAmmo) {
    hitPoints_ = hitPoints;
    grenadeAmmo_ = grenadeAmmo;
}

float PlayerStats::hitPoints() {
    if (!hitPoints_) throw engine::MissingReference("PlayerVitals.instance");
    return hitPoints_();
}

int32_t PlayerStats::grenadeAmmo() {
    if (!grenadeAmmo_) throw engine::MissingReference("WeaponRack.instance");
    return grenadeAmmo_();
}

}  // namespace level
