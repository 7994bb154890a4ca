#pragma once

#include <vector>

namespace render {

// The air of each of the game's places, made here from noise and tones: a loop of the
// sounds around the player that starts again without a seam, over a low bed that keeps it
// from ever falling silent.
class AmbienceSynth {
public:
    using Samples = std::vector<float>;  // mono, -1 to 1, at the mixer's rate

    static constexpr int kPlaceCount = 7;
    // Place 0 the old town (swifts, a bell far off, wind), 1 the desert compound (dry wind,
    // flies, a generator), 2 the harbour (gulls, water on the quay, a horn far off), 3 the
    // forest ridge (birdsong, a stream, wind in the needles), 4 the snowy base (gusts, a
    // diesel's hum), 5 the industrial yard (machinery, steam, metal), 6 the night city
    // (traffic below, a siren, rain on the roofs). Others wrap round.
    static Samples place(int index);
};

}  // namespace render
