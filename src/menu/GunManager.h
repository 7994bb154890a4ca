#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace menu {

// Hands the player the gun equipped in the store, and none of the other store guns.
class GunManager : public engine::Component {
    ENGINE_COMPONENT(GunManager)
public:
    static constexpr int32_t kFirstStoreSlot = 3;  // the rack position of store gun 0

    std::vector<engine::Ref<engine::GameObject>> Guns;  // store guns 0 .. 10

    void Awake() override;
};

}  // namespace menu
