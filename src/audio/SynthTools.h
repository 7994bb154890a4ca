#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The building blocks the game's sounds and music are made of: noise, tones, filters and
// envelopes on mono sample buffers at the mixer's rate.
namespace audio::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kRate = static_cast<float>(kSampleRate);
inline constexpr float kTau = 6.2831853f;

using Samples = std::vector<float>;  // mono, -1 to 1

// Deterministic noise, so every run sounds the same.
class Noise {
public:
    explicit Noise(uint64_t seed = 0x5eed) : state_(seed) {}
    float next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((state_ >> 40) & 0xffffff) / 8388608.0f - 1.0f;
    }

private:
    uint64_t state_;
};

Samples silence(float seconds);
float timeOf(size_t i);
size_t indexOf(float seconds);

// Noise through a low-pass (and, above 0, a high-pass) filter, decaying exponentially.
void addNoise(Samples& out, float start, float decay, float cutoff, float gain, Noise& noise,
              float lowCut = 0);
// A tone that may slide from one pitch to another over `slide` seconds, decaying
// exponentially after an attack of `attack` seconds.
void addTone(Samples& out, float start, float fromHz, float toHz, float decay, float gain,
             float slide = 0.15f, float attack = 0);
// A held note: rises over `attack`, holds, and falls over `release`, with a touch of its
// octave and fifth for body.
void addNote(Samples& out, float start, float hz, float length, float gain, float attack,
             float release, float brightness = 0.3f);
// Copies of what is there, later and softer: the echo off walls and hills.
void addEchoes(Samples& out, float firstDelay, float spacing, int count, float fall);
// The end fades into the start, so a loop has no seam.
void foldLoop(Samples& out, float seconds);
// Scales the loudest sample to `peak`.
void normalise(Samples& out, float peak);

}  // namespace audio::synth
