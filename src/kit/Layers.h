#pragma once

#include <cstdint>

namespace kit {

// The physics layers the kit gives meaning to. Level geometry stays on the default layer;
// anything that can be shot for a reason of its own sits on a layer above it.
namespace layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Player = 8;
inline constexpr int Enemy = 9;
inline constexpr int Explosive = 10;
inline constexpr int Usable = 12;

constexpr uint32_t bit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}
inline constexpr uint32_t Everything = 0xffffffffu;
// What the player's shots and aim ray can meet: everything but the player and the
// objects that ask to be ignored.
inline constexpr uint32_t PlayerRayMask = Everything & ~bit(Player) & ~bit(IgnoreRaycast);
// What blocks an NPC's view of the player: level geometry only.
inline constexpr uint32_t SightBlockers = bit(Default);
}  // namespace layers

}  // namespace kit
