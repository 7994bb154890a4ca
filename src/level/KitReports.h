#pragma once

#include <vector>

#include "engine/EventChannel.h"

namespace level {

// What the level hears of the fight: the kit's reports of kills, head shots, the player's
// loss and the top-up offers, taken at post, so that the level's sticker, cash, count and
// win happen within the kit's own step, in the order the kit's hooks make them. Each report
// goes to `GameManager.instance`; with no controller there, that is a missing reference
// that stops the kit's step as any other would.
class KitReports {
public:
    // Listens on this channel from now on, and on no other: the controller calls it as it
    // loads, so the running engine's channel is the one heard.
    static void listen(engine::EventChannel& events);

private:
    static std::vector<engine::Subscription>& held();
};

}  // namespace level
