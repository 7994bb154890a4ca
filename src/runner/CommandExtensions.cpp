#include "runner/CommandExtensions.h"

#include "runner/AdCommands.h"

namespace runner {

void registerShooterCommands(CommandTable& table);

void registerCommandExtensions([[maybe_unused]] CommandTable& table) {
    // One line per part: registerShooterCommands(table);
    registerShooterCommands(table);
    registerAdCommands(table);
}

}  // namespace runner
