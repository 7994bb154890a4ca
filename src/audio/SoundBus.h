#pragma once

namespace audio {

// The mixer's three channels of sound, each with its own volume: the game's effects, its
// music and the interface's clicks.
enum class SoundBus { Effects, Music, Interface };

inline constexpr int kSoundBusCount = 3;

}  // namespace audio
