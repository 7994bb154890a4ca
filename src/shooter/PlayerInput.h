#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "kit/AimSway.h"
#include "kit/InputState.h"

namespace shooter {

// What the player asks for, filled by the window or the runner, and the view it turns:
// the camera's yaw and pitch relative to the rig, plus the scope's sway while the scope is
// held. A scripted aim keeps the view on one kind of target frame after frame.
class PlayerInput : public engine::Component {
    ENGINE_COMPONENT(PlayerInput)
public:
    enum class AimLock { Free, Enemy, Metal, Wall, Sky };

    kit::InputState state;
    engine::Ref<engine::Camera> view;  // the main camera it turns
    float yaw = 0;                     // degrees, relative to the rig
    float pitch = 0;                   // degrees, down is positive
    float maxPitch = 85;

    void lockAim(AimLock lock) { aimLock_ = lock; }
    AimLock aimLock() const { return aimLock_; }
    // Applies this frame's look and sway; true when the view turned.
    bool applyLook();
    // Turns the view at once by degrees right and up, as a mouse-look would; the look
    // step of the next frame counts it as a turn.
    void turn(float right, float up);
    // Turns the view straight at a world point.
    void lookAt(const engine::Vec3& point);
    bool rotating() const { return rotating_; }
    const kit::AimSway& sway() const { return sway_; }

    void Awake() override;
    void Update() override;

private:
    void applyRotation();
    void addLook();
    void followAimLock();
    AimLock aimLock_ = AimLock::Free;
    bool rotating_ = false;
    bool turnedBetweenSteps_ = false;
    kit::AimSway sway_;
};

}  // namespace shooter
