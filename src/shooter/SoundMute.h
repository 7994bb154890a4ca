#pragma once

#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"

namespace shooter {

// The two keys every sound of the kit obeys: one silences the world, NPC and player
// sounds, the other the weapon sounds. Only the value 1 mutes.
struct SoundMute {
    static bool world();
    static bool weapons();
    // Every sound source on the object itself.
    static std::vector<engine::AudioSource*> sourcesOn(const engine::GameObject& object);
    static void apply(const engine::GameObject& object, bool muted);
};

}  // namespace shooter
