#pragma once

#include <cstdint>

namespace state {

// Cash and the game's other saved counters are 32-bit values: every sum on them goes
// through here and stops at the ends of the range rather than wrapping round.
class Wallet {
public:
    static int32_t add(int32_t balance, int32_t amount);
    static int32_t subtract(int32_t balance, int32_t amount);
};

}  // namespace state
