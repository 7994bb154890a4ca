#pragma once

#include <vector>

namespace audio {

// The game's music, composed here note by note: loops that start again without a seam.
class MusicSynth {
public:
    using Samples = std::vector<float>;  // mono, -1 to 1, at the mixer's rate

    // Slow and tense: a heartbeat pulse under a low minor melody and a dark pad.
    static Samples menuTheme();
    // The level's rising tension, played over the place's ambience and louder as the kills
    // near the target: a low pulse, a dark pad moving through D minor, a ticking clock.
    static Samples tension();
    // Short and final: a rising brass figure to a held major chord for the win, a falling
    // line to a dark chord for the loss.
    static Samples winSting();
    static Samples lossSting();
};

}  // namespace audio
