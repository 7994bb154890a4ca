/*
 * Multiplies by frame time, giving 60 degrees a second at any frame rate.
 */
#include "menu/RotateGuns.h"

#include "engine/Engine.h"
#include "menu/LocalTurn.h"

namespace menu {

ENGINE_REFLECT(RotateGuns) {}

void RotateGuns::Update() {
    turnLocal(gameObject(), {0, 1, 0}, kDegreesPerSecond * engine::time().deltaTime);
}

}  // namespace menu
