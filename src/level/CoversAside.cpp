/*
 * Hides an offer's top and bottom shades while the panel is active in the hierarchy, and shows
 * them otherwise.
 */
#include "level/CoversAside.h"

namespace level {

ENGINE_REFLECT(CoversAside) {
    r.field("panel", &CoversAside::panel);
    r.field("topCover", &CoversAside::topCover).field("bottomCover", &CoversAside::bottomCover);
}

void CoversAside::follow() {
    bool aside = panel->activeInHierarchy();
    topCover->SetActive(!aside);
    bottomCover->SetActive(!aside);
}

}  // namespace level
