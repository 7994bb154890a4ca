#pragma once

#include "engine/Component.h"

namespace kit {

// An enemy's dot on the minimap; its object is the dot.
class MinimapMarker : public engine::Component {
    ENGINE_COMPONENT(MinimapMarker)
public:
    void SwitchOff();
    bool switchedOff() const;
};

}  // namespace kit
