#pragma once

#include <cstdint>
#include <map>

#include "engine/Math.h"

namespace audio {

// A game's sound source as the mixer hears it: plain values the window copies out of the
// source when it plays and once a frame after, under the key the window gives it. The mixer
// never reaches into the game.
using SourceKey = uint64_t;

struct SourceSound {
    SourceKey key = 0;
    float gain = 1;  // its volume, 0 when muted
    bool loop = false;
    engine::Vec3 where;  // where its object is
};

// The sources the window still knows this frame, by key: one that is missing is gone.
using LiveSources = std::map<SourceKey, SourceSound>;

}  // namespace audio
