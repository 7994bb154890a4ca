#pragma once

#include "runner/CommandTable.h"

namespace runner {

// Adds the handlers of the commands that parts outside the runner drive (the shooter
// actions, the ad and analytics controls). See CommandTable.h.
void registerCommandExtensions(CommandTable& table);

}  // namespace runner
