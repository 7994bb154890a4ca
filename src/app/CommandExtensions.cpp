#include "app/CommandExtensions.h"

namespace app {

void registerCommandExtensions([[maybe_unused]] CommandTable& table) {
    // One line per part: registerShooterCommands(table);
}

}  // namespace app
