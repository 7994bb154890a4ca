/*
 * Steps once per frame, so a higher frame rate spins faster; time scale 0 stops it.
 */
#include "menu/Rotatenew.h"

#include "engine/Engine.h"
#include "menu/LocalTurn.h"

namespace menu {

ENGINE_REFLECT(Rotatenew) {
    r.field("speed", &Rotatenew::speed);
}

void Rotatenew::Update() {
    turnLocal(gameObject(), {0, 0, 1}, speed * engine::time().timeScale);
}

}  // namespace menu
