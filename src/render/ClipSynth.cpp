/*
 * Computes the sound clips as sample buffers and matches loose clip names to them. A recipe starts
 * from a silent buffer or another clip and adds decaying bursts of filtered noise and decaying
 * tones, so layers mix by plain addition. The results are gathered in a map under fixed keys, and
 * the name matching returns one of those keys or an empty string.
 */
#include "render/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <utility>

namespace render {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(ClipSynth::kSampleRate);

using Samples = ClipSynth::Samples;

// Deterministic noise, so every run sounds the same.
class Noise {
public:
    // Keeps the top 24 bits, which a float holds exactly, and scales 0 to 16777215 onto -1 to just
    // under 1. The state runs on between bursts, so layers sharing a generator get different
    // noise.
    float next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((state_ >> 40) & 0xffffff) / 8388608.0f - 1.0f;
    }

private:
    uint64_t state_ = 0x5eed;
};

Samples silence(float seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0f);
}

float timeOf(size_t i) {
    return static_cast<float>(i) / kRate;
}

// Noise through a one-pole low-pass filter, decaying exponentially.
// Past this many decay times a sound is below hearing.
constexpr float kAudibleDecays = 7;

// After 7 decay times the level is e^-7, about 0.0009, so the loops stop there. For the click the
// buffer's end comes first: 7 x 0.008 s is 0.056 s, but the clip lasts 0.04 s.
size_t endOf(const Samples& out, float start, float decay) {
    return std::min(out.size(), static_cast<size_t>((start + decay * kAudibleDecays) * kRate));
}

void addNoise(Samples& out, float start, float decay, float cutoff, float gain, Noise& noise) {
    // The share of the gap to the new sample closed at each step: a 900 Hz cutoff gives about
    // 0.12, and higher cutoffs come closer to 1 and sound brighter.
    float alpha = 1 - std::exp(-kTau * cutoff / kRate);
    float low = 0;
    const size_t end = endOf(out, start, decay);
    for (size_t i = static_cast<size_t>(start * kRate); i < end; ++i) {
        float t = timeOf(i) - start;
        low += alpha * (noise.next() - low);
        out[i] += low * gain * std::exp(-t / decay);
    }
}

// A tone that may slide from one pitch to another, decaying exponentially.
void addTone(Samples& out, float start, float fromHz, float toHz, float decay, float gain) {
    float phase = 0;
    const size_t end = endOf(out, start, decay);
    for (size_t i = static_cast<size_t>(start * kRate); i < end; ++i) {
        float t = timeOf(i) - start;
        float slide = std::min(t / 0.15f, 1.0f);
        // Phase is summed step by step so the wave stays unbroken while the pitch moves. The slide
        // ends after 0.15 s, so 110 to 45 Hz passes 77.5 Hz at 0.075 s.
        phase += kTau * (fromHz + (toHz - fromHz) * slide) / kRate;
        out[i] += std::sin(phase) * gain * std::exp(-t / decay);
    }
}

Samples shot() {
    Noise noise;
    Samples s = silence(0.45f);
    addNoise(s, 0, 0.05f, 6000, 0.9f, noise);
    addNoise(s, 0, 0.15f, 900, 0.6f, noise);
    addTone(s, 0, 110, 45, 0.12f, 0.7f);
    return s;
}

Samples headshot() {
    Samples s = shot();
    // Lengthened before the tones are added, because they stop at the buffer's end and the ring
    // would be cut off at 0.45 s.
    s.resize(static_cast<size_t>(0.7f * kRate), 0.0f);
    addTone(s, 0.04f, 1760, 1760, 0.18f, 0.35f);
    addTone(s, 0.04f, 2637, 2637, 0.12f, 0.2f);
    return s;
}

Samples npcShot() {
    Noise noise;
    Samples s = silence(0.6f);
    addNoise(s, 0, 0.08f, 1800, 0.55f, noise);
    addNoise(s, 0, 0.25f, 400, 0.35f, noise);
    return s;
}

Samples click() {
    Samples s = silence(0.04f);
    addTone(s, 0, 2200, 1800, 0.008f, 0.5f);
    return s;
}

Samples back() {
    Samples s = silence(0.16f);
    addTone(s, 0, 660, 660, 0.03f, 0.4f);
    addTone(s, 0.07f, 440, 440, 0.03f, 0.4f);
    return s;
}

Samples gunSwitch() {
    Noise noise;
    Samples s = silence(0.25f);
    addNoise(s, 0, 0.015f, 5000, 0.6f, noise);
    addTone(s, 0, 900, 700, 0.02f, 0.3f);
    addNoise(s, 0.09f, 0.02f, 3500, 0.7f, noise);
    addTone(s, 0.09f, 500, 420, 0.03f, 0.3f);
    return s;
}

Samples reload() {
    Noise noise;
    Samples s = silence(0.5f);
    for (float at : {0.0f, 0.18f, 0.34f}) {
        addNoise(s, at, 0.02f, 4000, 0.5f, noise);
        addTone(s, at, 700, 600, 0.025f, 0.25f);
    }
    return s;
}

Samples empty() {
    Noise noise;
    Samples s = silence(0.08f);
    addNoise(s, 0, 0.01f, 7000, 0.5f, noise);
    return s;
}

// Two steps 0.35 s apart in a 0.7 s clip, so played back to back the stride stays even; the second
// is slightly duller and quieter.
Samples footsteps() {
    Noise noise;
    Samples s = silence(0.7f);
    addNoise(s, 0, 0.04f, 300, 0.6f, noise);
    addNoise(s, 0.35f, 0.04f, 280, 0.55f, noise);
    return s;
}

Samples explosion() {
    Noise noise;
    Samples s = silence(2.0f);
    addNoise(s, 0, 0.5f, 250, 1.0f, noise);
    addNoise(s, 0, 0.08f, 3000, 0.5f, noise);
    addTone(s, 0, 70, 30, 0.5f, 0.6f);
    return s;
}

// Eight bars of a minor progression, bass and arpeggio, that loop without a seam.
Samples music() {
    constexpr float kBeat = 0.375f;  // 160 beats a minute
    const std::array<std::array<float, 3>, 4> chords = {{
        {220.0f, 261.63f, 329.63f},   // A minor
        {174.61f, 220.0f, 261.63f},   // F
        {196.0f, 246.94f, 293.66f},   // G
        {164.81f, 207.65f, 246.94f},  // E
    }};
    const int beatsPerChord = 8;
    // Four chords of eight beats, twice round: 0.375 x 8 x 4 x 2 = 24 s.
    Samples s = silence(kBeat * beatsPerChord * static_cast<float>(chords.size()) * 2);
    for (int bar = 0; bar < static_cast<int>(chords.size()) * 2; ++bar) {
        const auto& chord = chords[static_cast<size_t>(bar % 4)];
        for (int beat = 0; beat < beatsPerChord; ++beat) {
            float at = kBeat * static_cast<float>(bar * beatsPerChord + beat);
            // The chord's root an octave down on beats 0 and 4, under notes an octave up that
            // cycle 0, 1, 2, 0, 1, 2, 0, 1 through the chord. Over A minor the bass is 110 Hz.
            if (beat % 4 == 0) addTone(s, at, chord[0] / 2, chord[0] / 2, 0.5f, 0.25f);
            addTone(s, at, chord[static_cast<size_t>(beat % 3)] * 2,
                    chord[static_cast<size_t>(beat % 3)] * 2, 0.12f, 0.08f);
        }
    }
    // The tail of the last notes wraps onto the start, so the loop point is not heard.
    size_t tail = static_cast<size_t>(0.5f * kRate);
    for (size_t i = 0; i < tail && i < s.size(); ++i)
        s[i] *= std::min(1.0f, 0.2f + timeOf(i) * 8);
    return s;
}

std::string normalised(const std::string& name) {
    std::string out;
    // The casts to unsigned char matter: isalnum and tolower are undefined for most negative
    // values, which a plain char can hold.
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The keys must match the second column of the table in resolve(), which hands them out.
std::map<std::string, Samples> ClipSynth::makeAll() {
    return {{"shot", shot()},       {"headshot", headshot()},   {"click", click()},
            {"back", back()},       {"gunswitch", gunSwitch()}, {"footsteps", footsteps()},
            {"npcshot", npcShot()}, {"explosion", explosion()}, {"reload", reload()},
            {"empty", empty()},     {"music", music()}};
}

std::string ClipSynth::resolve(const std::string& clipName) {
    std::string name = normalised(clipName);
    // The first kind whose word the name holds; more telling words come first.
    const std::array<std::pair<const char*, const char*>, 24> words = {{
        {"music", "music"},     {"theme", "music"},       {"bgm", "music"},
        {"head", "headshot"},   {"npc", "npcshot"},       {"enemy", "npcshot"},
        {"explo", "explosion"}, {"grenade", "explosion"}, {"blast", "explosion"},
        {"foot", "footsteps"},  {"step", "footsteps"},    {"switch", "gunswitch"},
        {"swap", "gunswitch"},  {"equip", "gunswitch"},   {"reload", "reload"},
        {"empty", "empty"},     {"back", "back"},         {"close", "back"},
        {"shot", "shot"},       {"fire", "shot"},         {"gun", "shot"},
        {"click", "click"},     {"button", "click"},      {"tap", "click"},
    }};
    // Order decides when several words fit: "Gun_Reload" is cleaned to "gunreload", which holds
    // both "reload" and "gun", and the earlier "reload" wins.
    for (const auto& [word, clip] : words)
        if (name.find(word) != std::string::npos) return clip;
    return {};
}

}  // namespace render
