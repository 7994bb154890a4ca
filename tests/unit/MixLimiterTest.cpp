#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/MixLimiter.h"

namespace {

using audio::MixLimiter;

constexpr int kRate = 44100;
// What a sample of the mix is worth once the limiter has brought it back up.
constexpr int kMakeUp = 8;
const int kCeilingSample = static_cast<int>(MixLimiter::kCeiling * 32768) + 1;

// Frames of a steady stereo pair.
std::vector<int16_t> steady(int16_t left, int16_t right, int frames) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i)
        out.insert(out.end(), {left, right});
    return out;
}

TEST(MixLimiter, a_mix_below_the_ceiling_comes_out_as_it_went_in) {
    MixLimiter limiter(kRate);
    std::vector<int16_t> mix = {1000, -1000, 3000, -3800, 0, 1};
    limiter.process(mix.data(), mix.size());
    EXPECT_EQ(mix, (std::vector<int16_t>{8000, -8000, 24000, -30400, 0, 8}));
    EXPECT_FLOAT_EQ(limiter.deepestGain(), 1);
}

TEST(MixLimiter, no_sum_of_sounds_passes_the_ceiling) {
    // Sums up to the mixer's own 16-bit end: eight sounds at full scale and more.
    for (int16_t peak :
         {int16_t{3900}, int16_t{4096}, int16_t{12000}, int16_t{32767}, int16_t{-32768}}) {
        MixLimiter limiter(kRate);
        std::vector<int16_t> mix = steady(peak, static_cast<int16_t>(-peak / 2), 2000);
        limiter.process(mix.data(), mix.size());
        for (int16_t s : mix)
            ASSERT_LE(std::abs(static_cast<int>(s)), kCeilingSample) << peak;
        // Turned down, not cut off: the loud side stays at the ceiling, its sign kept.
        EXPECT_EQ(mix[0] > 0, peak > 0);
        EXPECT_GE(std::abs(static_cast<int>(mix[0])), kCeilingSample - 2);
    }
}

TEST(MixLimiter, both_sides_are_turned_down_together_and_come_back_after_the_peak) {
    MixLimiter limiter(kRate);
    std::vector<int16_t> loud = steady(8000, 1000, 100);
    limiter.process(loud.data(), loud.size());
    // 8000 would come out at about twice full scale: the quiet side is turned down with it.
    const float gain = MixLimiter::kCeiling / (8000.0f * kMakeUp / 32768);
    EXPECT_NEAR(loud[0], 8000 * kMakeUp * gain, 2);
    EXPECT_NEAR(loud[1], 1000 * kMakeUp * gain, 2);
    EXPECT_LT(limiter.deepestGain(), 0.5f);

    std::vector<int16_t> soon = steady(1000, 1000, 10);
    limiter.process(soon.data(), soon.size());
    EXPECT_LT(soon[0], 1000 * kMakeUp * 0.6);  // still turned down just after it

    std::vector<int16_t> quiet = steady(0, 0, kRate);  // a second of silence
    limiter.process(quiet.data(), quiet.size());
    std::vector<int16_t> later = steady(1000, 1000, 10);
    limiter.process(later.data(), later.size());
    EXPECT_EQ(later[0], 1000 * kMakeUp);
}

}  // namespace
