#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace shooter {

class PlayerInput;

// The scope: while zoom is held the view narrows to the scope's field of view.
class AimDownSights : public engine::Component {
    ENGINE_COMPONENT(AimDownSights)
public:
    float normalFieldOfView = 60;
    float scopeFieldOfView = 15;
    float zoomSpeed = 240;  // degrees of field of view per second
    engine::Ref<engine::Camera> view;
    engine::Ref<PlayerInput> input;

    bool scoped() const { return scoped_; }

    void Update() override;

private:
    bool scoped_ = false;
};

}  // namespace shooter
