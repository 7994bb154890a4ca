#pragma once

#include "engine/Component.h"

namespace engine {

enum class UiAnchor {
    Centre,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Stretch
};

// Where a UI element sits on screen, in a reference resolution of 1280 x 720: an anchor
// on the parent's rectangle and an offset and size from it. Drawing only; no logic.
class UiRect final : public Component {
    ENGINE_COMPONENT(UiRect)
public:
    UiAnchor anchor = UiAnchor::Centre;
    float x = 0;
    float y = 0;
    float width = 100;
    float height = 40;
};

}  // namespace engine
