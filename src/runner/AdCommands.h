#pragma once

#include "runner/CommandTable.h"

namespace runner {

// The runner's `ads` and `video` commands: they play the outside world of the ad networks
// and the analytics service.
void registerAdCommands(CommandTable& table);

}  // namespace runner
