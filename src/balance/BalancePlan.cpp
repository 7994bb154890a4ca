/*
 * Carries one purse through the levels in order: it shops before a level, records what is left,
 * then adds that level's pay.
 */
#include "balance/BalancePlan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "state/Wallet.h"

namespace balance {

std::vector<LevelPurse> BalancePlan::purses(const std::vector<int32_t>& prices,
                                            const std::vector<int32_t>& killTargets,
                                            int32_t cashPerKill) {
    std::vector<LevelPurse> out;
    LevelPurse purse;
    for (int32_t kills : killTargets) {
        // Between levels, in the store: the next gun whenever the wallet reaches its price.
        while (static_cast<size_t>(purse.gun) < prices.size() &&
               purse.cash >= prices[static_cast<size_t>(purse.gun)]) {
            // prices[purse.gun] is the next gun's price, since gun 0 is free. With prices {100,
            // 300} and 150 in cash, gun 1 is bought, 50 stays and the loop ends.
            purse.cash =
                state::Wallet::subtract(purse.cash, prices[static_cast<size_t>(purse.gun)]);
            ++purse.gun;
        }
        out.push_back(purse);
        // Multiplied in 64 bits, so a large product is capped instead of overflowing.
        int64_t paid = std::clamp<int64_t>(int64_t{kills} * cashPerKill, 0, INT32_MAX);
        purse.cash = state::Wallet::add(purse.cash, static_cast<int32_t>(paid));
    }
    return out;
}

}  // namespace balance
