#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "state/Wallet.h"

namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();

// Every cash sum of the game goes through the wallet: at the ends of the 32-bit range it
// stops there, never wrapping round to a debt or a fortune.
TEST(Wallet, SumsStopAtTheEndsOfTheRange) {
    struct Case {
        int32_t balance, amount, added, subtracted;
    };
    // clang-format off
    const Case cases[] = {
        {500, 150, 650, 350},
        {0, 0, 0, 0},
        {300, 500, 800, -200},
        {kMost - 100, 150, kMost, kMost - 250},
        {kMost, kMost, kMost, 0},
        {kLeast + 100, 150, kLeast + 250, kLeast},
        {kLeast, kMost, -1, kLeast},
        {5, kLeast, kLeast + 5, kMost},
        {0, kLeast, kLeast, kMost},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " and " << c.amount);
        EXPECT_EQ(state::Wallet::add(c.balance, c.amount), c.added);
        EXPECT_EQ(state::Wallet::subtract(c.balance, c.amount), c.subtracted);
    }
}

}  // namespace
