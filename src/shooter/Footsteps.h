#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace shooter {

class PlayerInput;

// The player's steps: a step sound at a walking or running pace while moving.
class Footsteps : public engine::Component {
    ENGINE_COMPONENT(Footsteps)
public:
    float walkInterval = 0.5f;
    float sprintInterval = 0.33f;
    engine::Ref<PlayerInput> input;

    void Update() override;

private:
    float sinceStep_ = 0;
};

}  // namespace shooter
