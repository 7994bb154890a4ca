#include "app/GameClasses.h"

namespace app {

void registerGameClasses([[maybe_unused]] engine::ComponentRegistry& registry) {
    // One line per class: registry.add<level::GameManager>();
}

}  // namespace app
