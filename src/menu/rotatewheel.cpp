/*
 * Turns by 30 degrees per second of frame time, whatever the frame rate.
 */
#include "menu/rotatewheel.h"

#include "engine/Engine.h"
#include "menu/LocalTurn.h"

namespace menu {

ENGINE_REFLECT(rotatewheel) {}

void rotatewheel::Update() {
    turnLocal(gameObject(), {1, 0, 0}, kDegreesPerSecond * engine::time().deltaTime);
}

}  // namespace menu
