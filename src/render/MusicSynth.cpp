#include "render/MusicSynth.h"

#include <array>
#include <cmath>

#include "render/SynthTools.h"

namespace render {

namespace {

using namespace synth;

constexpr float kSeam = 1.5f;  // seconds of the end folded into the start

float midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// A low thump and its softer echo: the pulse under the theme.
void addHeartbeat(Samples& s, float at, float gain) {
    addTone(s, at, 70, 45, 0.09f, gain, 0.08f, 0.005f);
    addTone(s, at + 0.28f, 65, 45, 0.08f, gain * 0.6f, 0.08f, 0.005f);
}

// Wind: noise through a slowly wandering filter, swelling and falling.
void addWind(Samples& s, float gain, Noise& noise) {
    float low = 0, lower = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = timeOf(i);
        float swell = 0.55f + 0.45f * std::sin(kTau * t / 9.0f) * std::sin(kTau * t / 5.3f + 1);
        float cutoff = 250 + 500 * swell;
        float alpha = 1 - std::exp(-kTau * cutoff / kRate);
        low += alpha * (noise.next() - low);
        lower += 0.02f * (low - lower);
        s[i] += (low - lower) * gain * swell;
    }
}

// A bell far away: a few inharmonic partials with a long decay.
void addBell(Samples& s, float at, float hz, float gain) {
    for (auto [ratio, share, decay] : {std::array{1.0f, 1.0f, 2.5f}, std::array{2.76f, 0.4f, 1.2f},
                                       std::array{5.4f, 0.2f, 0.6f}, std::array{0.5f, 0.3f, 3.0f}})
        addTone(s, at, hz * ratio, hz * ratio, decay, gain * share, 0, 0.004f);
}

// A bird: quick rising chirps.
void addBird(Samples& s, float at, float hz, float gain) {
    for (int k = 0; k < 3; ++k) {
        float start = at + 0.11f * static_cast<float>(k);
        addTone(s, start, hz, hz * 1.35f, 0.025f, gain, 0.05f, 0.01f);
    }
}

}  // namespace

MusicSynth::Samples MusicSynth::menuTheme() {
    constexpr float kBeat = 60.0f / 72;  // 72 beats a minute
    constexpr int kBars = 8;
    // D minor: the chord roots of each bar, and the melody in beats (note, start, length).
    const std::array<int, kBars> roots = {50, 50, 46, 46, 48, 48, 45, 45};  // D D Bb Bb C C A A
    struct Note {
        int pitch;
        float beat, length;
    };
    const std::array<Note, 14> melody = {{
        {62, 0, 3},
        {65, 3, 1},
        {64, 4, 2},
        {62, 6, 2},
        {58, 8, 3},
        {57, 11, 1},
        {58, 12, 4},
        {60, 16, 3},
        {62, 19, 1},
        {64, 20, 2},
        {65, 22, 2},
        {64, 24, 3},
        {61, 27, 1},
        {62, 28, 4},
    }};
    const float length = kBeat * 4 * kBars;
    Samples s = silence(length + kSeam);
    for (int bar = 0; bar < kBars; ++bar) {
        float at = kBeat * 4 * static_cast<float>(bar);
        int root = roots[static_cast<size_t>(bar)];
        // The pad: root, minor or major third by the chord, fifth, held through the bar.
        int third = root == 46 || root == 48 ? 4 : 3;
        for (int interval : {0, third, 7})
            addNote(s, at, midi(root + interval - 12), kBeat * 4, 0.06f, 0.6f, 0.8f, 0.2f);
        for (int beat = 0; beat < 4; ++beat)
            addHeartbeat(s, at + kBeat * static_cast<float>(beat), beat % 2 == 0 ? 0.5f : 0.35f);
    }
    for (const Note& n : melody)
        addNote(s, kBeat * n.beat, midi(n.pitch), kBeat * n.length * 0.9f, 0.11f, 0.08f, 0.5f,
                0.4f);
    addEchoes(s, kBeat * 0.75f, kBeat * 0.75f, 2, 0.25f);
    foldLoop(s, kSeam);
    normalise(s, 0.8f);
    return s;
}

MusicSynth::Samples MusicSynth::levelAmbience() {
    constexpr float kLength = 24;
    Noise noise(0xa1b1e);
    Samples s = silence(kLength + kSeam);
    addWind(s, 0.5f, noise);
    // A drone a fifth deep, so quiet it is felt more than heard.
    addNote(s, 0, midi(38), kLength + kSeam, 0.05f, 3, 0.1f, 0.1f);
    addNote(s, 0, midi(45), kLength + kSeam, 0.03f, 4, 0.1f, 0.1f);
    addBell(s, 3.0f, 392, 0.05f);
    addBell(s, 15.5f, 349, 0.04f);
    for (auto [at, hz] : {std::pair{1.2f, 3200.0f},
                          {6.7f, 3600.0f},
                          {7.1f, 3400.0f},
                          {11.9f, 3000.0f},
                          {19.4f, 3800.0f},
                          {21.0f, 3300.0f}})
        addBird(s, at, hz, 0.035f);
    foldLoop(s, kSeam);
    normalise(s, 0.6f);
    return s;
}

}  // namespace render
