/*
 * Binds UiRect's layout fields to their data names; the anchor words stand in the same order as
 * UiAnchor's enumerators.
 */
#include "engine/UiRect.h"

namespace engine {

ENGINE_REFLECT(UiRect) {
    r.enumField("anchor", &UiRect::anchor,
                {"centre", "top", "bottom", "left", "right", "top-left", "top-right", "bottom-left",
                 "bottom-right", "stretch"});
    r.field("x", &UiRect::x).field("y", &UiRect::y);
    r.field("width", &UiRect::width).field("height", &UiRect::height);
}

}  // namespace engine
