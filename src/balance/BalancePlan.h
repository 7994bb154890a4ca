#pragma once

#include <cstdint>
#include <vector>

namespace balance {

// What a player has when a level starts, having won every level before it once: the cash
// those wins paid, spent on the store's guns in store order as soon as each is affordable.
struct LevelPurse {
    int gun = 0;       // store index of the best gun bought by then (0: the free one)
    int32_t cash = 0;  // what is left in the wallet
};

class BalancePlan {
public:
    // `prices`: guns 1..N of the store, in order; `killTargets`: the kills that win each level,
    // each paid `cashPerKill`.
    static std::vector<LevelPurse> purses(const std::vector<int32_t>& prices,
                                          const std::vector<int32_t>& killTargets,
                                          int32_t cashPerKill);
};

}  // namespace balance
