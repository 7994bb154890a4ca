/*
 * Adds the game's component classes to the engine's registry, one call for each; a new class needs
 * its line here before a scene that names it can be built.
 */
#include "app/GameClasses.h"

#include "level/GameManager.h"
#include "level/Timer.h"
#include "services/AllAdsSettings.h"
#include "services/AutoSHootManager.h"
#include "services/MusicManager.h"
#include "services/SoundManager.h"

namespace app {

void registerGameClasses([[maybe_unused]] engine::ComponentRegistry& registry) {
    // One line per class: registry.add<level::GameManager>();
    registry.add<services::AllAdsSettings>();
    registry.add<services::SoundManager>();
    registry.add<services::MusicManager>();
    registry.add<services::AutoSHootManager>();
    registry.add<level::GameManager>();
    registry.add<level::Timer>();
}

}  // namespace app
