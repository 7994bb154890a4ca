/*
 * Builds the game's sound clips as mono float samples and hands them out in maps keyed by clip
 * name. The recipes in the unnamed namespace share one pattern: start a silent buffer of the
 * clip's length, add noise and tone layers at their times, then in many cases add echoes and level
 * the whole. Gunshots and soldiers' footfalls each go through one routine fed with a struct of
 * settings and a seed. The make functions gather the recipes, with the music from MusicSynth and
 * the places' air from AmbienceSynth, and merge the groups into larger sets. The queries at the
 * end look at names alone, so the clip names must stay in step with the prefixes and words tested
 * there.
 */
#include "audio/ClipSynth.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "audio/AmbienceSynth.h"
#include "audio/MusicSynth.h"
#include "audio/SynthTools.h"

namespace audio {

namespace {

using namespace synth;

// A gun's report: the crack of the bullet, the body of the blast, and a tail that rolls
// back off what is around; bolt guns then work their bolt.
struct Report {
    // Used twice by report(): in full for the first snap, and at 0.6 of it for a duller layer
    // under it, so 0.9 gives 0.9 and 0.54.
    float crack = 0.8f;     // gain of the sharp front
    // Shapes the first snap only; the duller layer under it has a fixed 2200.
    float crackCut = 6500;  // its brightness
    float body = 0.6f;      // gain of the blast's low body
    // The slide ends at 0.4 of this: 120 falls to 48.
    float bodyHz = 110;     // where the body starts, sliding down
    float bodyDecay = 0.12f;
    float tail = 0.3f;  // gain of the rolling tail
    float tailDecay = 0.35f;
    float echo = 0.35f;  // how strong each echo is
    float boltAt = 0;    // seconds after the shot, 0 for none
    // Seconds of the whole clip. It must leave room for the bolt, whose second clack comes 0.16
    // after boltAt.
    float length = 1.2f;
};

// Lays the two clacks into a buffer the caller has made, counting from `at`. The last layers start
// at `at` + 0.16, so the buffer must run on past that. The noise comes by reference, so the bolt
// carries on the caller's series instead of starting its own.
void addBolt(Samples& s, float at, Noise& noise) {
    // Up and back, then forward and down: two metallic clacks with a slide between.
    addNoise(s, at, 0.012f, 5500, 0.45f, noise, 900);
    addTone(s, at, 1400, 1200, 0.02f, 0.12f);
    addNoise(s, at + 0.05f, 0.06f, 3000, 0.12f, noise, 600);
    addNoise(s, at + 0.16f, 0.012f, 6000, 0.5f, noise, 900);
    addTone(s, at + 0.16f, 1700, 1500, 0.02f, 0.14f);
}

// Turns one set of gun settings into a finished clip. The gains in Report set the balance between
// the layers; the final levelling sets how loud the clip is, so raising all the gains together
// does not make a louder gun.
Samples report(const Report& r, uint64_t seed) {
    Noise noise(seed);
    Samples s = silence(r.length);
    addNoise(s, 0, 0.012f, r.crackCut, r.crack, noise, 1200);
    addNoise(s, 0, 0.06f, 2200, r.crack * 0.6f, noise, 200);
    addTone(s, 0, r.bodyHz, r.bodyHz * 0.4f, r.bodyDecay, r.body, 0.1f);
    addNoise(s, 0.01f, r.tailDecay, 700, r.tail, noise);
    // Echoes go on before the bolt: the blast rolls back from the surroundings, while the bolt,
    // worked close to the ear, stays dry.
    addEchoes(s, 0.11f, 0.17f, 3, r.echo);
    // Zero means no bolt, so a report cannot have one at the very start; bolt() calls addBolt()
    // itself for that.
    if (r.boltAt > 0) addBolt(s, r.boltAt, noise);
    // Last, so that the level takes in the echoes and the bolt too.
    normalise(s, 0.95f);
    return s;
}

// The settings here and below name their fields, which must keep the order Report declares them
// in. A field left out takes Report's default: with no boltAt it is 0, and the gun works no bolt.
Report pistol() {
    return {.crack = 0.7f,
            .crackCut = 7000,
            .body = 0.35f,
            .bodyHz = 180,
            .bodyDecay = 0.06f,
            .tail = 0.15f,
            .tailDecay = 0.2f,
            .echo = 0.25f,
            .length = 0.7f};
}
Report smg() {
    return {.crack = 0.6f,
            .crackCut = 6000,
            .body = 0.3f,
            .bodyHz = 160,
            .bodyDecay = 0.05f,
            .tail = 0.12f,
            .tailDecay = 0.15f,
            .echo = 0.2f,
            .length = 0.5f};
}
Report shotgun() {
    // The body outweighs the crack here, 0.9 to 0.5, and the crack is cut low, so the blast booms
    // more than it snaps.
    return {.crack = 0.5f,
            .crackCut = 3500,
            .body = 0.9f,
            .bodyHz = 90,
            .bodyDecay = 0.18f,
            .tail = 0.4f,
            .tailDecay = 0.4f,
            .echo = 0.35f,
            .length = 1.3f};
}
Report carbine() {
    return {.crack = 0.8f,
            .crackCut = 7000,
            .body = 0.45f,
            .bodyHz = 130,
            .bodyDecay = 0.08f,
            .tail = 0.25f,
            .tailDecay = 0.3f,
            .echo = 0.3f,
            .length = 0.9f};
}
Report lmg() {
    return {.crack = 0.75f,
            .crackCut = 6000,
            .body = 0.55f,
            .bodyHz = 120,
            .bodyDecay = 0.07f,
            .tail = 0.2f,
            .tailDecay = 0.22f,
            .echo = 0.25f,
            .length = 0.6f};
}
Report launcher() {
    // The lowest body of all the guns, sliding from 70 to 28, under a weak, dull crack.
    return {.crack = 0.3f,
            .crackCut = 2500,
            .body = 0.8f,
            .bodyHz = 70,
            .bodyDecay = 0.25f,
            .tail = 0.5f,
            .tailDecay = 0.3f,
            .echo = 0.2f,
            .length = 1.0f};
}
// The store's bolt rifles, lighter to heavier.
Report rifle() {
    // These settings serve three clips: "shot", "shot_rifle" and, cut short, "headshot". The
    // bolt's clacks fall at 0.55 and 0.71 seconds; headshot() counts on that when it cuts, so
    // moving boltAt changes that clip too.
    return {.crack = 0.9f,
            .crackCut = 8000,
            .body = 0.55f,
            .bodyHz = 120,
            .bodyDecay = 0.1f,
            .tail = 0.3f,
            .tailDecay = 0.45f,
            .echo = 0.4f,
            .boltAt = 0.55f,
            .length = 1.3f};
}
Report sniper() {
    return {.crack = 1.0f,
            .crackCut = 9000,
            .body = 0.7f,
            .bodyHz = 100,
            .bodyDecay = 0.14f,
            .tail = 0.38f,
            .tailDecay = 0.6f,
            .echo = 0.45f,
            .boltAt = 0.6f,
            .length = 1.5f};
}
// From rifle to magnum the body starts lower (120, 100, 80) and the tail lasts longer (0.45, 0.6,
// 0.8). The bolt comes later each time and the clip grows with it.
Report magnum() {
    return {.crack = 1.0f,
            .crackCut = 9000,
            .body = 0.95f,
            .bodyHz = 80,
            .bodyDecay = 0.2f,
            .tail = 0.45f,
            .tailDecay = 0.8f,
            .echo = 0.5f,
            .boltAt = 0.7f,
            .length = 1.8f};
}

// An enemy's shot from far off: no crack, a dull report and its roll.
Samples npcShot() {
    Noise noise(11);
    Samples s = silence(1.1f);
    addNoise(s, 0, 0.05f, 2000, 0.55f, noise, 150);
    addNoise(s, 0, 0.3f, 450, 0.35f, noise);
    addTone(s, 0, 95, 50, 0.1f, 0.3f);
    // After all three layers, so that each of them is heard in the roll.
    addEchoes(s, 0.2f, 0.25f, 2, 0.35f);
    normalise(s, 0.8f);
    return s;
}

// A rifle's report with two high, steady notes rung over it, about a fifth apart.
Samples headshot() {
    Samples s = report(rifle(), 3);
    // Shortens the 1.3 second report to 0.7. The bolt's first clack at 0.55 stays in, and its
    // second, at 0.71, is cut off.
    s.resize(indexOf(0.7f), 0.0f);
    addTone(s, 0.04f, 1760, 1760, 0.18f, 0.35f);
    addTone(s, 0.04f, 2637, 2637, 0.12f, 0.2f);
    // The report came back already levelled to 0.95, and the two notes were added on top, so the
    // sum has to be levelled again to keep within range.
    normalise(s, 0.9f);
    return s;
}

// Not levelled, like the other short clips that end without normalise(): the gains written here
// are the clip's final loudness, and layers that sound together must not add up past 1.
Samples click() {
    Samples s = silence(0.04f);
    addTone(s, 0, 2200, 1800, 0.008f, 0.5f);
    return s;
}

// Two notes, the second lower and 0.07 seconds later, so that going back sounds like a step down.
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
    // The second knock comes 0.09 seconds after the first. Its gains of 0.7 and 0.3 already add up
    // to 1, so there is no room to raise either.
    addNoise(s, 0.09f, 0.02f, 3500, 0.7f, noise);
    addTone(s, 0.09f, 500, 420, 0.03f, 0.3f);
    return s;
}

// Magazine out, magazine in, and the bolt closing on a round.
Samples reload() {
    Noise noise(21);
    Samples s = silence(1.3f);
    addNoise(s, 0, 0.02f, 3500, 0.45f, noise, 500);
    addTone(s, 0, 600, 520, 0.03f, 0.2f);
    addNoise(s, 0.08f, 0.1f, 1800, 0.1f, noise, 300);
    addNoise(s, 0.6f, 0.015f, 4500, 0.6f, noise, 700);
    addTone(s, 0.6f, 800, 760, 0.025f, 0.25f);
    // The bolt starts at 0.95 and its second clack falls at 1.11, inside the 1.3 second buffer.
    addBolt(s, 0.95f, noise);
    normalise(s, 0.8f);
    return s;
}

Samples bolt() {
    Noise noise(23);
    Samples s = silence(0.4f);
    addBolt(s, 0, noise);
    normalise(s, 0.7f);
    return s;
}

Samples empty() {
    Noise noise;
    Samples s = silence(0.08f);
    addNoise(s, 0, 0.01f, 7000, 0.5f, noise);
    return s;
}

// A crack on stone: a hard tick and a burst of grit.
Samples impactStone() {
    // This is the clip named plain "impact", which is also what resolve() gives for names that
    // speak of an impact.
    Noise noise(31);
    Samples s = silence(0.45f);
    addNoise(s, 0, 0.008f, 8000, 0.8f, noise, 1500);
    addNoise(s, 0.004f, 0.07f, 2500, 0.35f, noise, 400);
    addTone(s, 0, 320, 180, 0.03f, 0.25f);
    normalise(s, 0.75f);
    return s;
}

// A spark ring on metal: a tick, then a ringing of a few inharmonic partials.
Samples impactMetal() {
    Noise noise(37);
    Samples s = silence(0.9f);
    addNoise(s, 0, 0.006f, 9000, 0.6f, noise, 2000);
    // The upper partials stand at about 1.46 and 2.2 times the lowest. Whole multiples would blend
    // into one musical note; these ring like struck metal. Each sags by one percent as it fades.
    for (auto [hz, gain] : {std::pair{1870.0f, 0.25f}, {2730.0f, 0.18f}, {4110.0f, 0.1f}})
        addTone(s, 0, hz, hz * 0.99f, 0.18f, gain, 0.3f);
    normalise(s, 0.7f);
    return s;
}

// A thud in flesh, with the marker's small tick on top.
Samples hitMarker() {
    Noise noise(41);
    Samples s = silence(0.3f);
    addTone(s, 0, 140, 70, 0.05f, 0.6f);
    addNoise(s, 0, 0.04f, 600, 0.5f, noise);
    addTone(s, 0.01f, 3200, 3200, 0.015f, 0.18f);
    normalise(s, 0.8f);
    return s;
}

// A sharp breath and a low grunt.
Samples playerPain() {
    Noise noise(43);
    Samples s = silence(0.45f);
    // The breath starts at once and the grunt 0.02 seconds later, so the breath leads into it.
    addNoise(s, 0, 0.06f, 2200, 0.3f, noise, 600);
    addTone(s, 0.02f, 210, 150, 0.12f, 0.4f, 0.2f, 0.02f);
    addTone(s, 0.02f, 420, 300, 0.08f, 0.15f, 0.2f, 0.02f);
    addNoise(s, 0.02f, 0.12f, 900, 0.25f, noise, 150);
    normalise(s, 0.8f);
    return s;
}

Samples playerDeath() {
    Noise noise(47);
    Samples s = silence(1.4f);
    // The voice slides down an octave, from 180 to 90, with a weaker partial about twice as high
    // sliding along with it.
    addTone(s, 0, 180, 90, 0.45f, 0.45f, 0.9f, 0.05f);
    addTone(s, 0, 360, 170, 0.3f, 0.15f, 0.9f, 0.05f);
    addNoise(s, 0, 0.5f, 700, 0.25f, noise, 120);
    addTone(s, 0.1f, 55, 40, 0.6f, 0.3f, 0.5f);
    normalise(s, 0.85f);
    return s;
}

// An enemy's cry when hit, and when he falls: lower and rougher than the player's.
Samples enemyCry(float length, float fromHz, float toHz, uint64_t seed) {
    // The caller gives the cry's length, its slide in pitch and a seed. The decays are fractions
    // of the length, so a longer cry also fades more slowly: 0.3 gives 0.12 for the main tone, 0.8
    // gives 0.32.
    Noise noise(seed);
    // The extra 0.2 seconds give the voice room to fade before the clip ends.
    Samples s = silence(length + 0.2f);
    addTone(s, 0.01f, fromHz, toHz, length * 0.4f, 0.4f, length, 0.03f);
    // At 2.1 times the main tone instead of 2, this partial beats against the voice and roughens
    // it: 170 is paired with 357. The player's pain uses an exact double, 210 with 420, and sounds
    // smoother.
    addTone(s, 0.01f, fromHz * 2.1f, toHz * 2.1f, length * 0.3f, 0.12f, length, 0.03f);
    addNoise(s, 0.01f, length * 0.4f, 800, 0.3f, noise, 150);
    normalise(s, 0.7f);
    return s;
}

// A shout across the rooftops: two short syllables.
Samples npcAlert() {
    Noise noise(59);
    Samples s = silence(0.6f);
    // Both syllables are the same three layers, 0.22 seconds apart: a voice, a partial at three
    // times its pitch, and some breath.
    for (float at : {0.0f, 0.22f}) {
        addTone(s, at, 260, 230, 0.07f, 0.35f, 0.1f, 0.02f);
        addTone(s, at, 780, 690, 0.05f, 0.12f, 0.1f, 0.02f);
        addNoise(s, at, 0.06f, 1500, 0.15f, noise, 300);
    }
    // Outside the loop, so that the echoes take in both syllables once; inside it, the first
    // syllable would be echoed twice.
    addEchoes(s, 0.15f, 0.2f, 2, 0.3f);
    normalise(s, 0.6f);
    return s;
}

// A shot into sand: a soft thump, then the grains pattering down.
Samples impactSand() {
    Noise noise(71);
    Samples s = silence(0.5f);
    addNoise(s, 0, 0.045f, 1100, 0.7f, noise, 90);
    addTone(s, 0, 150, 80, 0.04f, 0.25f);
    addNoise(s, 0.02f, 0.16f, 6000, 0.12f, noise, 2500);
    normalise(s, 0.7f);
    return s;
}

// Into snow: a muffled puff and the crunch of the crust.
Samples impactSnow() {
    Noise noise(73);
    Samples s = silence(0.4f);
    addNoise(s, 0, 0.035f, 800, 0.7f, noise, 80);
    // The gaps are uneven on purpose of effect: 13, 9, 15 and 19 milliseconds. Evenly spaced ticks
    // this close together would be heard as a buzz, not as a crust breaking.
    for (float at : {0.004f, 0.017f, 0.026f, 0.041f, 0.06f})
        addNoise(s, at, 0.004f, 5000, 0.3f, noise, 1800);
    normalise(s, 0.65f);
    return s;
}

// Into wood: a hard crack, the knock of the board, and splinters.
Samples impactWood() {
    Noise noise(79);
    Samples s = silence(0.5f);
    addNoise(s, 0, 0.006f, 7500, 0.8f, noise, 1500);
    addTone(s, 0, 430, 380, 0.05f, 0.45f, 0.05f);
    addTone(s, 0, 790, 720, 0.03f, 0.2f, 0.05f);
    // The splinters come at widening gaps of 25, 35 and 50 milliseconds, so the scatter thins out
    // after the crack.
    for (float at : {0.03f, 0.055f, 0.09f, 0.14f})
        addNoise(s, at, 0.005f, 6000, 0.25f, noise, 2000);
    normalise(s, 0.75f);
    return s;
}

// Into earth and grass: a dull thud and a little dirt.
Samples impactEarth() {
    Noise noise(83);
    Samples s = silence(0.4f);
    addTone(s, 0, 120, 65, 0.05f, 0.55f);
    addNoise(s, 0, 0.05f, 700, 0.5f, noise, 60);
    addNoise(s, 0.03f, 0.1f, 3000, 0.08f, noise, 800);
    normalise(s, 0.7f);
    return s;
}

// One footfall of a soldier, by what he walks on.
struct Step {
    // The defaults are the plain "step" clip; the other grounds name only what differs and keep
    // the rest.
    float thud = 0.6f, thudCut = 300;    // the heel
    float grit = 0.12f, gritCut = 3000;  // what it grinds
    float gritDecay = 0.03f;
    float ringHz = 0;  // metal underfoot rings
};

// Heel first, then the grit 0.004 seconds behind it. Each ground is levelled to the same 0.6, so
// thud and grit set the character of a step, not its loudness: snow, at 0.35 to 0.45, is mostly
// crunch, and wood, at 0.7 to 0.05, mostly knock.
Samples step(const Step& k, uint64_t seed) {
    Noise noise(seed);
    Samples s = silence(0.35f);
    addNoise(s, 0, 0.035f, k.thudCut, k.thud, noise);
    addNoise(s, 0.004f, k.gritDecay, k.gritCut, k.grit, noise, 900);
    // With ringHz left at 0 no tone is added; of the steps made below, only metal sets it.
    if (k.ringHz > 0) addTone(s, 0, k.ringHz, k.ringHz, 0.08f, 0.12f, 0, 0.002f);
    normalise(s, 0.6f);
    return s;
}

// The kill cam's bullet, slowed: a low rush of air that rises as it nears, with a whine.
Samples killCamRush() {
    Noise noise(113);
    Samples s = silence(1.3f);
    // The states of two running averages, kept from sample to sample. They start at zero, so the
    // rush begins from silence.
    float low = 0, lower = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Runs from 0 to 1 over the clip; the 1.3 must match the length given to silence() above.
        float t = timeOf(i) / 1.3f;
        // The square keeps the rush dark for long and opens it late: 200 at the start, 550 half
        // way, 1600 at the end.
        float cutoff = 200 + 1400 * t * t;
        // The smoothing factor of a one-pole low-pass at this cutoff. It is worked out again for
        // each sample because the cutoff keeps moving.
        float alpha = 1 - std::exp(-kTau * cutoff / kRate);
        low += alpha * (noise.next() - low);
        // Follows the filtered noise slowly; taking it away below removes the deepest rumble and
        // any drift, and leaves a band of air.
        lower += 0.01f * (low - lower);
        // A quick fade-in times a slow climb: the first factor reaches 1 a quarter of the way in,
        // where the swell is 0.55, and the second carries it on to 1 at the end, as the bullet
        // arrives.
        float swell = std::min(1.0f, t * 4) * (0.4f + 0.6f * t);
        s[i] = (low - lower) * swell * 0.8f;
    }
    addTone(s, 0, 300, 520, 1.0f, 0.08f, 1.2f, 0.3f);
    normalise(s, 0.7f);
    return s;
}

// Its strike in slow time: a deep, long thud.
Samples killCamStrike() {
    Noise noise(127);
    Samples s = silence(1.0f);
    addTone(s, 0, 90, 40, 0.25f, 0.8f, 0.3f, 0.004f);
    addNoise(s, 0, 0.12f, 500, 0.5f, noise, 40);
    addEchoes(s, 0.18f, 0.22f, 2, 0.3f);
    normalise(s, 0.85f);
    return s;
}

// Two steps on grit, as a soldier walks.
Samples footsteps() {
    Noise noise;
    Samples s = silence(0.7f);
    addNoise(s, 0, 0.04f, 300, 0.6f, noise);
    addNoise(s, 0.005f, 0.03f, 3000, 0.12f, noise, 900);
    // The second step starts half way through the 0.7 second clip, so the pace stays even if the
    // clip is repeated. It is a little duller and softer than the first, so the two feet differ.
    addNoise(s, 0.35f, 0.04f, 280, 0.55f, noise);
    addNoise(s, 0.355f, 0.03f, 2800, 0.1f, noise, 900);
    return s;
}

Samples explosion() {
    Noise noise;
    Samples s = silence(2.5f);
    addNoise(s, 0, 0.5f, 250, 1.0f, noise);
    addNoise(s, 0, 0.08f, 3000, 0.5f, noise);
    addTone(s, 0, 70, 30, 0.5f, 0.6f);
    addEchoes(s, 0.25f, 0.3f, 2, 0.3f);
    normalise(s, 0.95f);
    return s;
}

// The scope coming up or down: a lens cap's soft click.
Samples scope() {
    Noise noise(53);
    Samples s = silence(0.12f);
    addNoise(s, 0, 0.01f, 4000, 0.35f, noise, 800);
    addTone(s, 0, 1100, 900, 0.015f, 0.15f);
    return s;
}

Samples scopeStep() {
    Samples s = silence(0.06f);
    addTone(s, 0, 2600, 2500, 0.006f, 0.25f);
    addTone(s, 0.025f, 2900, 2800, 0.006f, 0.18f);
    return s;
}

// Keeps letters and digits, in lower case, and drops the rest: "Head-Shot" becomes "headshot" and
// "headshot_01" becomes "headshot01". The casts matter, as the character functions are undefined
// for a negative char.
std::string normalised(const std::string& name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The merge moves the map's entries over without copying samples. A name already present would
// keep its first clip, so the two halves must not share names.
std::map<std::string, Samples> ClipSynth::makeAllButLevels() {
    auto clips = makeEffects();
    clips.merge(makeMenuMusic());
    return clips;
}

std::map<std::string, Samples> ClipSynth::makeMenuMusic() {
    std::map<std::string, Samples> clips;
    clips["music"] = MusicSynth::menuTheme();
    return clips;
}

std::map<std::string, Samples> ClipSynth::makeEffects() {
    // Each gun and each ground has its own seed, so that they do not share one grain of noise.
    // "shot" and "shot_rifle" have the same settings and differ in the seed alone.
    std::map<std::string, Samples> clips = {
        {"shot", report(rifle(), 1)},
        {"shot_pistol", report(pistol(), 2)},
        {"shot_smg", report(smg(), 3)},
        {"shot_shotgun", report(shotgun(), 4)},
        {"shot_carbine", report(carbine(), 5)},
        {"shot_lmg", report(lmg(), 6)},
        {"shot_launcher", report(launcher(), 7)},
        {"shot_rifle", report(rifle(), 8)},
        {"shot_sniper", report(sniper(), 9)},
        {"shot_magnum", report(magnum(), 10)},
        {"npcshot", npcShot()},
        {"headshot", headshot()},
        {"click", click()},
        {"back", back()},
        {"gunswitch", gunSwitch()},
        {"footsteps", footsteps()},
        {"explosion", explosion()},
        {"reload", reload()},
        {"bolt", bolt()},
        {"empty", empty()},
        {"impact", impactStone()},
        {"impact_metal", impactMetal()},
        {"killcam_rush", killCamRush()},
        {"killcam_strike", killCamStrike()},
        {"impact_sand", impactSand()},
        {"impact_snow", impactSnow()},
        {"impact_wood", impactWood()},
        {"impact_earth", impactEarth()},
        {"step", step({}, 89)},
        {"step_sand",
         step({.thud = 0.45f, .thudCut = 250, .grit = 0.2f, .gritCut = 5000, .gritDecay = 0.06f},
              97)},
        // Snow crunches: a long crushing grit over a soft heel.
        {"step_snow",
         step({.thud = 0.35f, .thudCut = 220, .grit = 0.45f, .gritCut = 4500, .gritDecay = 0.09f},
              101)},
        {"step_grass",
         step({.thud = 0.5f, .thudCut = 260, .grit = 0.08f, .gritCut = 2200, .gritDecay = 0.05f},
              103)},
        {"step_wood", step({.thud = 0.7f, .thudCut = 500, .grit = 0.05f}, 107)},
        {"step_metal", step({.thud = 0.5f, .thudCut = 400, .grit = 0.1f, .ringHz = 880}, 109)},
        {"hit_marker", hitMarker()},
        {"player_pain", playerPain()},
        {"player_death", playerDeath()},
        {"scope", scope()},
        {"scope_step", scopeStep()},
        {"enemy_pain", enemyCry(0.3f, 170, 130, 61)},
        {"enemy_death", enemyCry(0.8f, 160, 80, 67)},
        {"npc_alert", npcAlert()},
    };
    return clips;
}

std::map<std::string, Samples> ClipSynth::makeLevelMusic() {
    std::map<std::string, Samples> clips;
    // The prefixes "music_" and "sting_" are what isLevels() and isMusic() go by, so a new piece
    // for the levels needs one of them.
    clips["music_tension"] = MusicSynth::tension();
    clips["sting_win"] = MusicSynth::winSting();
    clips["sting_loss"] = MusicSynth::lossSting();
    return clips;
}

std::map<std::string, Samples> ClipSynth::makePlaces() {
    std::map<std::string, Samples> clips;
    for (const std::string& theme : places())
        clips.merge(makePlace(theme));
    return clips;
}

std::vector<std::string> ClipSynth::places() {
    return AmbienceSynth::themes();
}

std::map<std::string, Samples> ClipSynth::makePlace(const std::string& place) {
    std::map<std::string, Samples> clips;
    // The name is entered whatever the place: for one AmbienceSynth does not know, the map still
    // has an entry, with no samples in it.
    clips["ambience_" + place] = AmbienceSynth::place(place);
    return clips;
}

std::map<std::string, Samples> ClipSynth::makeAll() {
    // The three parts use separate names, so no merge drops a clip.
    auto clips = makeAllButLevels();
    clips.merge(makeLevelMusic());
    clips.merge(makePlaces());
    return clips;
}

bool ClipSynth::isLevels(const std::string& clip) {
    // The underscore in "music_" matters: it keeps the menu theme, named just "music", out of the
    // levels' clips.
    return clip.starts_with("ambience_") || clip.starts_with("music_") ||
           clip.starts_with("sting_");
}

bool ClipSynth::isMusic(const std::string& clip) {
    // The levels' clips and the menu theme; the places' air counts as music here too.
    return clip == "music" || clip.starts_with("music_") || clip.starts_with("ambience_") ||
           clip.starts_with("sting_");
}

bool ClipSynth::isInterface(const std::string& clip) {
    return clip == "click" || clip == "back" || clip == "gunswitch";
}

// Looks for known words inside the cleaned-up name and gives the clip of the first one in the
// table that fits, wherever it stands in the name. The words must be lower case without
// punctuation, since that is what normalised() leaves to search in.
std::string ClipSynth::resolve(const std::string& clipName) {
    std::string name = normalised(clipName);
    // The first kind whose word the name holds; more telling words come first.
    const std::array<std::pair<const char*, const char*>, 27> words = {{
        {"music", "music"},     {"theme", "music"},       {"bgm", "music"},
        {"head", "headshot"},   {"npc", "npcshot"},       {"enemy", "npcshot"},
        {"explo", "explosion"}, {"grenade", "explosion"}, {"blast", "explosion"},
        {"foot", "footsteps"},  {"step", "footsteps"},    {"switch", "gunswitch"},
        {"swap", "gunswitch"},  {"equip", "gunswitch"},   {"reload", "reload"},
        {"empty", "empty"},     {"back", "back"},         {"close", "back"},
        {"impact", "impact"},   {"marker", "hit_marker"}, {"pain", "player_pain"},
        {"shot", "shot"},       {"fire", "shot"},         {"gun", "shot"},
        {"click", "click"},     {"button", "click"},      {"tap", "click"},
    }};
    // Table order decides when several words fit: "EnemyFire" holds both "enemy" and "fire" and
    // gives "npcshot", and "gun_switch" finds "switch" before "gun". The array's size must equal
    // its number of entries, as spare ones would hold null pointers, which find() must not be
    // given.
    for (const auto& [word, clip] : words)
        if (name.find(word) != std::string::npos) return clip;
    return {};
}

}  // namespace audio
