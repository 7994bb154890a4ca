#pragma once

#include "engine/ComponentRegistry.h"

namespace app {

// Makes every game component class known to the engine, so scene data can name it.
void registerGameClasses(engine::ComponentRegistry& registry);

}  // namespace app
