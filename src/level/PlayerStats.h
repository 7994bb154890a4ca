#pragma once

#include <cstdint>

namespace level {

// What the level reads of the shooter kit every frame: the player's hit points (HUD health
// bar, star rule) and the ammo of the grenade slot, entry 17 of the weapon rack's ordered
// list (HUD grenade count).
//
// The kit connects its two readers once, before any scene loads (the app does it where it
// registers the game classes). A reader reaches the kit roles through their static
// `instance` and throws engine::MissingReference when the player, the rack or entry 17's
// weapon unit is missing; without a connected reader the same fault is raised. Either way
// the step that asked stops and the engine reports it, as for any missing reference.
class PlayerStats {
public:
    using HitPointsReader = float (*)();
    using GrenadeAmmoReader = int32_t (*)();

    static void connect(HitPointsReader hitPoints, GrenadeAmmoReader grenadeAmmo);
    static bool connected() { return hitPoints_ && grenadeAmmo_; }

    static float hitPoints();
    static int32_t grenadeAmmo();

private:
    static HitPointsReader hitPoints_;
    static GrenadeAmmoReader grenadeAmmo_;
};

}  // namespace level
