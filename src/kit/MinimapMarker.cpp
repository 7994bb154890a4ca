/*
 * Hides a minimap dot by deactivating its own object, and reads that same flag back to tell
 * whether it is off.
 */
#include "kit/MinimapMarker.h"

#include "engine/GameObject.h"

namespace kit {

ENGINE_REFLECT(MinimapMarker) {
    r.method("SwitchOff", &MinimapMarker::SwitchOff);
}

void MinimapMarker::SwitchOff() {
    gameObject().SetActive(false);
}

}  // namespace kit

namespace kit {

bool MinimapMarker::switchedOff() const {
    return !gameObject().activeSelf();
}

}  // namespace kit
