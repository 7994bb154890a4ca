#pragma once

#include <optional>

namespace kit {

// How the kit plays in this app run: the window game lets NPCs fight; a scripted run starts
// with them standing still and without chance-driven slow motion, until the script says so.
struct PlaySettings {
    bool npcAttack = true;
    std::optional<float> slowMotionChance;  // replaces the scene's chance when set

    static PlaySettings& current();
    // The defaults of a scripted run.
    static void scripted();
};

}  // namespace kit
