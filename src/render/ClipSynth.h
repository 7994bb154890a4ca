#pragma once

#include <map>
#include <string>
#include <vector>

namespace render {

// The game's sounds, made at start-up from noise and tones: no sound files are shipped.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    using Samples = std::vector<float>;  // mono, -1 to 1

    // Every clip by its name: "shot", "headshot", "click", "back", "gunswitch",
    // "footsteps", "npcshot", "explosion", "reload", "empty", "music" (a loop).
    static std::map<std::string, Samples> makeAll();
    // The clip a scene's clip name stands for: its own name, or the one whose kind the
    // name says ("Head-Shot" and "headshot_01" are "headshot"; "MenuMusic" is "music").
    // Empty when nothing fits.
    static std::string resolve(const std::string& clipName);
};

}  // namespace render
