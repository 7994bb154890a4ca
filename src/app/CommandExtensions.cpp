#include "app/CommandExtensions.h"

#include "app/AdCommands.h"

namespace app {

void registerCommandExtensions([[maybe_unused]] CommandTable& table) {
    // One line per part: registerShooterCommands(table);
    registerAdCommands(table);
}

}  // namespace app
