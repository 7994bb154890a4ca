/*
 * Scales the turn by frame time, so its speed is independent of frame rate.
 */
#include "menu/GunRotation.h"

#include "engine/Engine.h"
#include "menu/LocalTurn.h"

namespace menu {

ENGINE_REFLECT(GunRotation) {}

void GunRotation::Update() {
    turnLocal(gameObject(), {0, 0, 1}, kDegreesPerSecond * engine::time().deltaTime);
}

}  // namespace menu
