/*
 * Derives the badge from the buy button every frame, so no purchase event is needed.
 */
#include "menu/EquippedBadge.h"

#include "engine/GameObject.h"

namespace menu {

ENGINE_REFLECT(EquippedBadge) {
    r.field("buybtn", &EquippedBadge::buybtn).field("badge", &EquippedBadge::badge);
}

void EquippedBadge::Update() {
    badge->SetActive(!buybtn->activeSelf());
}

}  // namespace menu
