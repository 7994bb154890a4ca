#include <gtest/gtest.h>

#include <vector>

#include "balance/BalancePlan.h"

namespace {

struct PurseCase {
    const char* what;
    std::vector<int32_t> prices;
    std::vector<int32_t> kills;
    std::vector<balance::LevelPurse> want;
};

// Guns are bought in store order, each as soon as the wallet reaches its price, never one
// skipped for a cheaper one later in the list; a price met exactly is paid.
TEST(BalancePlanTest, BuysEachGunInStoreOrderAsSoonAsItIsAffordable) {
    const std::vector<PurseCase> cases = {
        {"no guns to buy", {}, {2, 3}, {{0, 0}, {0, 300}}},
        {"a price met exactly", {300}, {2, 1, 1}, {{0, 0}, {1, 0}, {1, 150}}},
        {"two in one visit", {150, 150}, {2, 1}, {{0, 0}, {2, 0}}},
        {"the dearer first blocks the cheaper next",
         {600, 150},
         {2, 1, 1, 1},
         {{0, 0}, {0, 300}, {0, 450}, {1, 0}}},
        {"every gun bought, the cash kept", {150}, {1, 1, 1}, {{0, 0}, {1, 0}, {1, 150}}},
    };
    for (const auto& c : cases) {
        auto got = balance::BalancePlan::purses(c.prices, c.kills, 150);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].gun, c.want[i].gun) << c.what << ", level " << i + 1;
            EXPECT_EQ(got[i].cash, c.want[i].cash) << c.what << ", level " << i + 1;
        }
    }
}

TEST(BalancePlanTest, CashStopsAtTheTopOfItsRangeInsteadOfWrapping) {
    auto got = balance::BalancePlan::purses({}, {INT32_MAX, INT32_MAX, 1}, INT32_MAX);
    EXPECT_EQ(got.back().cash, INT32_MAX);
}

}  // namespace
