/*
 * Holds a camera's lens settings as plain data, with defaults for a 16:9 view.
 */
#pragma once

#include "engine/Component.h"

namespace engine {

class Camera final : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float aspect = 16.0f / 9.0f;
    float nearClip = 0.1f;
    float farClip = 1000;
};

}  // namespace engine
