#include "audio/AmbienceSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "audio/SynthTools.h"

namespace audio {

namespace {

using namespace synth;

constexpr float kLength = 20;     // seconds of each loop
constexpr float kAirSeam = 1.5f;  // of the end folded into the start
constexpr float kPeak = 0.6f;

// Noise in a band (a low-pass over a high-pass), its loudness following `level` over time.
void addBand(Samples& s, float lowCut, float highCut, float gain, Noise& noise,
             const std::function<float(float)>& level) {
    float alpha = 1 - std::exp(-kTau * highCut / kRate);
    float beta = 1 - std::exp(-kTau * lowCut / kRate);
    float low = 0, floor = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        low += alpha * (noise.next() - low);
        floor += beta * (low - floor);
        s[i] += (low - floor) * gain * level(timeOf(i));
    }
}

// A steady hum of a few harmonics, beating slowly.
void addHum(Samples& s, float hz, float gain, std::initializer_list<float> harmonics,
            float beat = 0.3f) {
    for (size_t i = 0; i < s.size(); ++i) {
        float t = timeOf(i);
        float k = 1, sum = 0;
        for (float share : harmonics) {
            sum += share * std::sin(kTau * hz * k * t + k);
            k += 1;
        }
        s[i] += sum * gain * (0.85f + 0.15f * std::sin(kTau * beat * t));
    }
}

// Wind that swells and falls: its brightness rises with its strength.
void addWind(Samples& s, float gain, float low, float high, float gustiness, Noise& noise) {
    addBand(s, low, high, gain, noise, [gustiness](float t) {
        float swell = 0.5f + 0.5f * std::sin(kTau * t / 7.0f) * std::sin(kTau * t / 4.3f + 1);
        return (1 - gustiness) * 0.6f + gustiness * swell * swell * 1.6f;
    });
}

// The quiet bed under every place: felt more than heard, never silent.
void addBed(Samples& s, float hz, float gain) {
    addNote(s, 0, hz, kLength + kAirSeam, gain, 2, 0.1f, 0.1f);
    addNote(s, 0, hz * 1.5f, kLength + kAirSeam, gain * 0.6f, 3, 0.1f, 0.1f);
}

// A few quick rising chirps.
void addChirps(Samples& s, float at, float hz, float gain, int count, float gap, float rise) {
    for (int k = 0; k < count; ++k)
        addTone(s, at + gap * static_cast<float>(k), hz, hz * rise, 0.025f, gain, 0.04f, 0.008f);
}

// A swift's scream: a thin high sweep down, two or three at once.
void addSwift(Samples& s, float at, float gain) {
    for (int k = 0; k < 3; ++k)
        addTone(s, at + 0.05f * static_cast<float>(k), 7200 - 300.0f * static_cast<float>(k), 5200,
                0.09f, gain, 0.18f, 0.01f);
}

// A bell far away: a few inharmonic partials with a long decay.
void addBell(Samples& s, float at, float hz, float gain) {
    for (auto [ratio, share, decay] : {std::array{1.0f, 1.0f, 2.5f}, std::array{2.76f, 0.4f, 1.2f},
                                       std::array{5.4f, 0.2f, 0.6f}, std::array{0.5f, 0.3f, 3.0f}})
        addTone(s, at, hz * ratio, hz * ratio, decay, gain * share, 0, 0.004f);
}

// A gull: a rising "kee" then a falling "ow", reedy.
void addGull(Samples& s, float at, float gain) {
    for (float harmonic : {1.0f, 2.0f, 3.0f}) {
        float g = gain / harmonic;
        addTone(s, at, 1300 * harmonic, 1900 * harmonic, 0.12f, g, 0.1f, 0.03f);
        addTone(s, at + 0.2f, 1900 * harmonic, 1100 * harmonic, 0.18f, g, 0.3f, 0.02f);
    }
}

// A ship's horn across the water: slow to speak, low and long.
void addHorn(Samples& s, float at, float gain) {
    addNote(s, at, 98, 2.6f, gain, 0.5f, 1.2f, 0.7f);
    addNote(s, at, 147, 2.6f, gain * 0.5f, 0.6f, 1.2f, 0.5f);
}

// A fly passing: a buzz that comes near and goes.
void addFly(Samples& s, float at, float length, float gain) {
    const size_t from = indexOf(at), end = std::min(s.size(), indexOf(at + length));
    for (size_t i = from; i < end; ++i) {
        float t = timeOf(i) - at;
        float near = std::sin(kTau * 0.5f * t / length);
        float hz = 210 + 25 * std::sin(kTau * 3 * t);
        float buzz = std::sin(kTau * hz * t) + 0.5f * std::sin(kTau * 2 * hz * t) +
                     0.3f * std::sin(kTau * 3 * hz * t);
        s[i] += buzz * gain * near * near;
    }
}

// Metal struck somewhere in the yard: a clank and its ring.
void addClank(Samples& s, float at, float gain, Noise& noise) {
    addNoise(s, at, 0.008f, 6000, gain, noise, 1200);
    for (auto [hz, share] : {std::pair{520.0f, 0.6f}, {1370.0f, 0.35f}, {2210.0f, 0.2f}})
        addTone(s, at, hz, hz, 0.35f, gain * share, 0, 0.002f);
}

// A siren far off: a slow wail up and down.
void addSiren(Samples& s, float at, float length, float gain) {
    const size_t from = indexOf(at), end = std::min(s.size(), indexOf(at + length));
    float phase = 0;
    for (size_t i = from; i < end; ++i) {
        float t = timeOf(i) - at;
        float hz = 720 + 180 * std::sin(kTau * t / 2.4f);
        phase += kTau * hz / kRate;
        float envelope = std::min({1.0f, t / 1.5f, (length - t) / 1.5f});
        s[i] += (std::sin(phase) + 0.3f * std::sin(2 * phase)) * gain * envelope;
    }
}

Samples oldTown() {
    Noise noise(0x70e1);
    Samples s = silence(kLength + kAirSeam);
    addWind(s, 0.45f, 60, 700, 0.6f, noise);
    addBed(s, 73.4f, 0.035f);
    addBell(s, 3.0f, 392, 0.05f);
    addBell(s, 13.5f, 349, 0.04f);
    for (float at : {1.0f, 5.6f, 6.0f, 9.8f, 15.2f, 18.1f})
        addSwift(s, at, 0.025f);
    return s;
}

Samples desert() {
    Noise noise(0xde5e);
    Samples s = silence(kLength + kAirSeam);
    addWind(s, 0.5f, 300, 2500, 0.7f, noise);                // dry: hiss more than roar
    addHum(s, 50, 0.035f, {1.0f, 0.6f, 0.35f, 0.2f}, 0.7f);  // the generator
    addFly(s, 2.0f, 2.5f, 0.03f);
    addFly(s, 11.0f, 3.2f, 0.025f);
    addFly(s, 16.5f, 1.8f, 0.03f);
    return s;
}

Samples harbour() {
    Noise noise(0x4a7b);
    Samples s = silence(kLength + kAirSeam);
    // Water slapping the quay: low noise in uneven swells.
    addBand(s, 40, 500, 0.7f, noise, [](float t) {
        float lap = std::sin(kTau * t / 2.3f) + 0.6f * std::sin(kTau * t / 3.7f + 2);
        return 0.35f + 0.35f * std::max(0.0f, lap);
    });
    addBed(s, 61.7f, 0.03f);
    for (auto [at, gain] :
         {std::pair{1.5f, 0.05f}, {2.3f, 0.035f}, {8.8f, 0.045f}, {14.0f, 0.04f}, {14.7f, 0.03f}})
        addGull(s, at, gain);
    addHorn(s, 10.5f, 0.06f);
    return s;
}

Samples forest() {
    Noise noise(0xf0e5);
    Samples s = silence(kLength + kAirSeam);
    addWind(s, 0.22f, 1500, 6000, 0.8f, noise);  // wind in the needles: high and soft
    // A stream: a bright, busy band that never stops.
    addBand(s, 900, 4000, 0.35f, noise, [](float t) {
        return 0.7f + 0.3f * std::sin(kTau * 11 * t) * std::sin(kTau * 0.7f * t);
    });
    addBed(s, 65.4f, 0.03f);
    for (auto [at, hz] : {std::pair{0.8f, 3400.0f},
                          {1.3f, 4100.0f},
                          {4.4f, 2900.0f},
                          {7.7f, 3700.0f},
                          {8.1f, 3300.0f},
                          {12.6f, 4300.0f},
                          {16.0f, 3100.0f},
                          {16.4f, 3600.0f}})
        addChirps(s, at, hz, 0.03f, 3 + static_cast<int>(hz) % 3, 0.1f, 1.3f);
    return s;
}

Samples snowBase() {
    Noise noise(0x5a0f);
    Samples s = silence(kLength + kAirSeam);
    addWind(s, 0.7f, 150, 1800, 1.0f, noise);                    // gusts
    addHum(s, 31, 0.05f, {1.0f, 0.8f, 0.5f, 0.3f, 0.2f}, 4.5f);  // a diesel ticking over
    return s;
}

Samples industrial() {
    Noise noise(0x1d57);
    Samples s = silence(kLength + kAirSeam);
    addHum(s, 60, 0.05f, {1.0f, 0.7f, 0.5f, 0.3f}, 0.23f);
    addHum(s, 91, 0.02f, {1.0f, 0.5f}, 0.4f);
    addBand(s, 60, 400, 0.25f, noise, [](float) { return 1.0f; });  // the plant's rumble
    // Steam let off now and then.
    for (auto [at, length] : {std::pair{3.0f, 1.6f}, {12.5f, 2.2f}})
        addBand(s, 2500, 9000, 0.25f, noise, [at = at, length = length](float t) {
            float u = (t - at) / length;
            return u < 0 || u > 1 ? 0.0f : std::min(1.0f, u * 8) * (1 - u);
        });
    for (float at : {1.2f, 6.8f, 7.3f, 10.1f, 17.4f})
        addClank(s, at, 0.08f, noise);
    return s;
}

Samples nightCity() {
    Noise noise(0x0c17);
    Samples s = silence(kLength + kAirSeam);
    // Traffic far below: a rumble with cars swelling past.
    addBand(s, 40, 350, 0.6f, noise, [](float t) {
        float pass = std::sin(kTau * t / 5.0f) * std::sin(kTau * t / 3.1f);
        return 0.45f + 0.3f * pass * pass;
    });
    // Rain on the roofs: a dense bright patter.
    addBand(s, 3000, 10000, 0.2f, noise,
            [](float t) { return 0.8f + 0.2f * std::sin(kTau * 0.31f * t); });
    addSiren(s, 6.0f, 8.0f, 0.02f);
    addBed(s, 55.0f, 0.03f);
    return s;
}

// Each theme's air, by the level data's name for the theme.
struct Air {
    const char* theme;
    Samples (*make)();
};
constexpr Air kAirs[] = {
    {"town", oldTown},  {"desert", desert},         {"harbour", harbour}, {"forest", forest},
    {"snow", snowBase}, {"industrial", industrial}, {"city", nightCity},
};

const Air* airOf(const std::string& theme) {
    for (const Air& air : kAirs)
        if (theme == air.theme) return &air;
    return nullptr;
}

}  // namespace

std::vector<std::string> AmbienceSynth::themes() {
    std::vector<std::string> names;
    for (const Air& air : kAirs)
        names.emplace_back(air.theme);
    return names;
}

bool AmbienceSynth::knows(const std::string& theme) {
    return airOf(theme) != nullptr;
}

AmbienceSynth::Samples AmbienceSynth::place(const std::string& theme) {
    const Air* air = airOf(theme);
    if (!air) return {};
    Samples s = air->make();
    foldLoop(s, kAirSeam);
    normalise(s, kPeak);
    return s;
}

}  // namespace audio
