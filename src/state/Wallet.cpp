/*
 * Widens each sum to 64 bits, where two 32-bit values cannot overflow, then clamps it.
 */
#include "state/Wallet.h"

#include <algorithm>
#include <limits>

namespace state {

namespace {

int32_t clamped(int64_t sum) {
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t Wallet::add(int32_t balance, int32_t amount) {
    return clamped(int64_t{balance} + amount);
}

int32_t Wallet::subtract(int32_t balance, int32_t amount) {
    // 0 minus the lowest int32_t is 2147483648, stored as 2147483647.
    return clamped(int64_t{balance} - amount);
}

}  // namespace state
