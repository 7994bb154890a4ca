/*
 * Builds sounds in sample buffers. The add functions sum into the buffer and never lengthen it, so
 * sounds may overlap and what runs past the end is dropped. The sum is not limited until
 * normalise() scales it, and foldLoop() shortens the buffer it makes into a loop.
 */
#include "audio/SynthTools.h"

#include <algorithm>
#include <cmath>

namespace audio::synth {

namespace {
// Past this many decay times a sound is below hearing.
constexpr float kAudibleDecays = 7;

size_t endOf(const Samples& out, float start, float decay) {
    return std::min(out.size(), indexOf(start + decay * kAudibleDecays));
}
}  // namespace

Samples silence(float seconds) {
    return Samples(indexOf(seconds), 0.0f);
}

float timeOf(size_t i) {
    return static_cast<float>(i) / kRate;
}

// Cuts down to a whole sample; times below zero give 0, as a negative float has no size_t value.
size_t indexOf(float seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kRate);
}

// low follows the noise and keeps what lies under the cutoff; floor follows low and is taken away,
// which thins out what lies under lowCut. Without a lowCut beta is 0 and floor stays 0.
void addNoise(Samples& out, float start, float decay, float cutoff, float gain, Noise& noise,
              float lowCut) {
    float alpha = 1 - std::exp(-kTau * cutoff / kRate);
    float beta = lowCut > 0 ? 1 - std::exp(-kTau * lowCut / kRate) : 0;
    float low = 0, floor = 0;
    const size_t end = endOf(out, start, decay);
    for (size_t i = indexOf(start); i < end; ++i) {
        float t = timeOf(i) - start;
        low += alpha * (noise.next() - low);
        floor += beta * (low - floor);
        out[i] += (low - floor) * gain * std::exp(-t / decay);
    }
}

void addTone(Samples& out, float start, float fromHz, float toHz, float decay, float gain,
             float slide, float attack) {
    float phase = 0;
    const size_t end = endOf(out, start, decay + attack);
    for (size_t i = indexOf(start); i < end; ++i) {
        float t = timeOf(i) - start;
        float along = slide > 0 ? std::min(t / slide, 1.0f) : 1.0f;
        // Summed step by step rather than worked out from t, so the wave stays unbroken while the
        // pitch slides.
        phase += kTau * (fromHz + (toHz - fromHz) * along) / kRate;
        float envelope = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        out[i] += std::sin(phase) * gain * envelope;
    }
}

void addNote(Samples& out, float start, float hz, float length, float gain, float attack,
             float release, float brightness) {
    const size_t from = indexOf(start);
    const size_t end = std::min(out.size(), indexOf(start + length + release));
    if (from >= end) return;
    // The three partials turn by a fixed step a sample: each is a point on a circle,
    // turned by multiplying rather than by a sine a sample (the music is made at start-up).
    const double w0 = static_cast<double>(kTau) * hz * (timeOf(from) - start);
    const double step = static_cast<double>(kTau) * hz / kRate;
    double re[3], im[3], turnRe[3], turnIm[3];
    const double multiples[3] = {1, 2, 1.5};
    for (int k = 0; k < 3; ++k) {
        re[k] = std::cos(w0 * multiples[k]), im[k] = std::sin(w0 * multiples[k]);
        turnRe[k] = std::cos(step * multiples[k]), turnIm[k] = std::sin(step * multiples[k]);
    }
    // Note, octave and the fifth between: brightness 1 weighs them 1, 0.5 and 0.25.
    const double weights[3] = {1, brightness * 0.5, brightness * 0.25};
    for (size_t i = from; i < end; ++i) {
        float t = timeOf(i) - start;
        float envelope = t < attack   ? t / attack
                         : t < length ? 1.0f
                                      : std::max(0.0f, 1 - (t - length) / release);
        double voice = 0;
        for (int k = 0; k < 3; ++k) {
            voice += weights[k] * im[k];
            // The next line still needs the old re, so the new one waits in r.
            const double r = re[k] * turnRe[k] - im[k] * turnIm[k];
            im[k] = re[k] * turnIm[k] + im[k] * turnRe[k];
            re[k] = r;
        }
        out[i] += static_cast<float>(voice) * gain * envelope;
    }
}

void addEchoes(Samples& out, float firstDelay, float spacing, int count, float fall) {
    // Echoes repeat this copy, not one another: a fall of 0.5 gives 0.5, 0.25, 0.125.
    Samples dry = out;
    float gain = fall;
    for (int k = 0; k < count; ++k, gain *= fall) {
        size_t delay = indexOf(firstDelay + spacing * static_cast<float>(k));
        for (size_t i = delay; i < out.size(); ++i)
            out[i] += dry[i - delay] * gain;
    }
}

// out[0] becomes out[tail], the sample that followed the new last one, so the loop wraps without a
// jump. Ten seconds folded by two leave eight. At most half is folded, so head and tail do not
// overlap.
void foldLoop(Samples& out, float seconds) {
    size_t fold = std::min(indexOf(seconds), out.size() / 2);
    size_t tail = out.size() - fold;
    for (size_t i = 0; i < fold; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(fold);
        out[i] = out[i] * t + out[tail + i] * (1 - t);
    }
    out.resize(tail);
}

void normalise(Samples& out, float peak) {
    float loudest = 0;
    for (float s : out)
        loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale by and would divide by zero.
    if (loudest <= 0) return;
    float scale = peak / loudest;
    for (float& s : out)
        s *= scale;
}

}  // namespace audio::synth
