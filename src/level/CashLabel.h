#pragma once

#include "engine/Component.h"

namespace level {

// The player's saved cash on the label of its own object, every frame: an offer shows what
// the player has to pay with, whatever its notices say.
class CashLabel : public engine::Component {
    ENGINE_COMPONENT(CashLabel)
public:
    void Update() override;
};

}  // namespace level
