#pragma once

#include <string>
#include <vector>

namespace audio {

// The air of each of the game's places, made here from noise and tones: a loop of the
// sounds around the player that starts again without a seam, over a low bed that keeps it
// from ever falling silent.
class AmbienceSynth {
public:
    using Samples = std::vector<float>;  // mono, -1 to 1, at the mixer's rate

    // The themes it has an air for, by the level data's names for them: the old town
    // (swifts, a bell far off, wind), the desert compound (dry wind, flies, a generator), the
    // harbour (gulls, water on the quay, a horn far off), the forest ridge (birdsong, a
    // stream, wind in the needles), the snowy base (gusts, a diesel's hum), the industrial
    // yard (machinery, steam, metal), the night city (traffic below, a siren, rain on the
    // roofs).
    static std::vector<std::string> themes();
    static bool knows(const std::string& theme);
    // The theme's air; none for a theme it does not know.
    static Samples place(const std::string& theme);
};

}  // namespace audio
