#pragma once

#include <vector>

namespace render {

// The game's music, composed here note by note: loops that start again without a seam.
class MusicSynth {
public:
    using Samples = std::vector<float>;  // mono, -1 to 1, at the mixer's rate

    // Slow and tense: a heartbeat pulse under a low minor melody and a dark pad.
    static Samples menuTheme();
    // The level's bed: wind that comes and goes, a low drone, a bell and birds far off.
    static Samples levelAmbience();
};

}  // namespace render
