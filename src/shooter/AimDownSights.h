#pragma once

#include <array>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace shooter {

class PlayerInput;

// The scope: while zoom is held the view narrows to the scope's field of view, divided by
// the magnification of the zoom step chosen (step 1 is the widest).
class AimDownSights : public engine::Component {
    ENGINE_COMPONENT(AimDownSights)
public:
    static constexpr std::array<float, 3> kZoomSteps = {1, 2, 4};
    static constexpr int kZoomStepCount = static_cast<int>(kZoomSteps.size());

    float normalFieldOfView = 60;
    float scopeFieldOfView = 15;
    float zoomSpeed = 240;  // degrees of field of view per second
    engine::Ref<engine::Camera> view;
    engine::Ref<PlayerInput> input;
    int32_t zoomStep = 1;

    bool scoped() const { return scoped_; }
    // Clamped to the steps there are.
    void setZoomStep(int step);
    // The field of view the scope narrows to at its zoom step.
    float scopedFieldOfView() const;

    void Awake() override;
    void Update() override;

private:
    void takeZoomSteps(PlayerInput& in);
    bool scoped_ = false;
};

}  // namespace shooter
