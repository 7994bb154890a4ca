/*
 * The step follows time scale, not frame time, so a time scale of 0 stops it.
 */
#include "menu/RotatCircle.h"

#include "engine/Engine.h"
#include "menu/LocalTurn.h"

namespace menu {

ENGINE_REFLECT(RotatCircle) {
    r.field("speed", &RotatCircle::speed);
}

void RotatCircle::Update() {
    turnLocal(gameObject(), {0, 0, 1}, -(speed * engine::time().timeScale));
}

}  // namespace menu
