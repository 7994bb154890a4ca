#include "audio/MusicSynth.h"

#include <array>
#include <cmath>

#include "audio/SynthTools.h"

namespace audio {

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

MusicSynth::Samples MusicSynth::tension() {
    constexpr float kBeat = 60.0f / 96;
    constexpr int kBars = 8;
    // Two bars a chord: Dm, Bb, Gm, A; the roots low, the pad an octave up.
    const std::array<std::array<int, 3>, 4> chords = {
        {{50, 53, 57}, {46, 50, 53}, {43, 46, 50}, {45, 49, 52}}};
    Noise noise(0x7e45);
    const float length = kBeat * 4 * kBars;
    Samples s = silence(length + kSeam);
    for (int bar = 0; bar < kBars; ++bar) {
        float at = kBeat * 4 * static_cast<float>(bar);
        const auto& chord = chords[static_cast<size_t>(bar / 2)];
        if (bar % 2 == 0) {
            for (int note : chord)
                addNote(s, at, midi(note), kBeat * 8 * 0.95f, 0.09f, 1.2f, 1.0f, 0.5f);
            // The strings' low root under it all, so the bed is a floor, not just a pulse.
            addNote(s, at, midi(chord[0] - 12), kBeat * 8, 0.1f, 0.8f, 0.8f, 0.4f);
        }
        // Eighths on the root, two octaves down, leaning on the beat.
        for (int eighth = 0; eighth < 8; ++eighth) {
            float when = at + kBeat * 0.5f * static_cast<float>(eighth);
            float gain = eighth % 2 == 0 ? 0.28f : 0.16f;
            addTone(s, when, midi(chord[0] - 24), midi(chord[0] - 24), 0.11f, gain, 0, 0.004f);
            addNoise(s, when + kBeat * 0.25f, 0.006f, 9000, 0.05f, noise, 4000);  // the clock
        }
        addTone(s, at, 110, 60, 0.18f, 0.3f, 0.12f, 0.003f);  // a tom on the bar
    }
    foldLoop(s, kSeam);
    normalise(s, 0.85f);
    return s;
}

MusicSynth::Samples MusicSynth::winSting() {
    Noise noise(0x3177);
    Samples s = silence(3.4f);
    // Timpani under the rise, then the brass up to the chord.
    addTone(s, 0, 73, 62, 0.45f, 0.45f, 0.3f, 0.003f);
    addNoise(s, 0, 0.08f, 900, 0.25f, noise, 60);
    const std::array<int, 4> rise = {62, 66, 69, 74};  // D F# A D
    for (size_t k = 0; k < rise.size(); ++k)
        addNote(s, 0.11f * static_cast<float>(k), midi(rise[k]), 0.14f, 0.12f, 0.015f, 0.08f, 0.9f);
    for (int note : {50, 57, 62, 66, 69, 74})
        addNote(s, 0.5f, midi(note), 1.5f, 0.07f, 0.04f, 1.2f, 0.8f);
    addTone(s, 0.5f, 73, 60, 0.6f, 0.4f, 0.4f, 0.003f);
    addEchoes(s, 0.18f, 0.22f, 2, 0.25f);
    normalise(s, 0.85f);
    return s;
}

MusicSynth::Samples MusicSynth::lossSting() {
    Noise noise(0x1055);
    Samples s = silence(3.6f);
    addTone(s, 0, 65, 40, 0.6f, 0.5f, 0.5f, 0.003f);
    addNoise(s, 0, 0.15f, 500, 0.3f, noise, 40);
    const std::array<int, 3> fall = {57, 53, 50};  // A F D, slow
    for (size_t k = 0; k < fall.size(); ++k)
        addNote(s, 0.3f * static_cast<float>(k), midi(fall[k]), 0.32f, 0.11f, 0.03f, 0.2f, 0.5f);
    // A dark chord with a rub in it: D, F, A and the E flat above.
    for (int note : {38, 50, 53, 57, 63})
        addNote(s, 0.95f, midi(note), 1.4f, note == 63 ? 0.03f : 0.06f, 0.3f, 1.2f, 0.3f);
    addEchoes(s, 0.25f, 0.3f, 2, 0.3f);
    normalise(s, 0.8f);
    return s;
}

}  // namespace audio
