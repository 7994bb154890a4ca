#pragma once

#include "render/Environment.h"

namespace engine {
class Engine;
class PlaceLook;
}  // namespace engine

namespace window {

// The look the window draws a scene with: the place of the level being played, as its
// level data gave it; the studio's even light for scenes without a level.
class WindowPlaceLook {
public:
    static render::EnvironmentLook of(engine::Engine& engine, bool inLevel);
    static render::EnvironmentLook of(const engine::PlaceLook& place);
};

}  // namespace window
