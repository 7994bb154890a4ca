#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace menu {

// The store takes into battle whichever owned gun it shows, and shows the buy button only
// for a gun not owned: while that button is hidden, the badge says the gun is equipped.
class EquippedBadge : public engine::Component {
    ENGINE_COMPONENT(EquippedBadge)
public:
    engine::Ref<engine::GameObject> buybtn;
    engine::Ref<engine::GameObject> badge;

    void Update() override;
};

}  // namespace menu
