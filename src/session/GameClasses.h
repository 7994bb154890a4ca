#pragma once

#include "engine/ComponentRegistry.h"

namespace session {

// Makes every game component class known to the engine, so scene data can name it.
// Then connects the layers: what lower layers report or ask for goes to the upper layers
// that installed themselves here (see connectGameLayers).
void registerGameClasses(engine::ComponentRegistry& registry);

// The links that let a lower layer reach an upper one without knowing it: a watched rewarded
// video to the level's or the menu's reward (the kit's hooks reach the level on the event
// channel, which the level listens to as it loads). Once is enough; again changes nothing.
void connectGameLayers();

}  // namespace session
