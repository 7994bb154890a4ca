#pragma once

#include <memory>
#include <string_view>

#include "engine/ScenePlanFile.h"

namespace session {

// The scene plans the game's binary carries, made at build time from its own scene files;
// every app of the process builds a scene from them while its file reads the same.
class PrebuiltScenes {
public:
    // `bytes` live as long as the process (they are part of its image).
    static void use(std::string_view bytes);
    // Null when the binary carries none.
    static std::shared_ptr<const engine::ScenePlanFile> get();
};

}  // namespace session
