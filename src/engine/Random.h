#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seeded source of chance of a run. Draws are made from raw engine output so the
// same seed gives the same numbers on every standard library.
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    // Uniform in [0, 1).
    double value() { return (engine_() >> 11) * (1.0 / 9007199254740992.0); }
    float range(float lo, float hi) { return lo + static_cast<float>(value()) * (hi - lo); }
    // Uniform integer in [lo, hi).
    int32_t range(int32_t lo, int32_t hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int32_t>(value() * (static_cast<double>(hi) - lo));
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
