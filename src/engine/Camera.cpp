/*
 * Registers the camera's view settings by name with the reflection system.
 */
#include "engine/Camera.h"

namespace engine {

ENGINE_REFLECT(Camera) {
    r.field("fieldOfView", &Camera::fieldOfView).field("aspect", &Camera::aspect);
    r.field("nearClip", &Camera::nearClip).field("farClip", &Camera::farClip);
}

}  // namespace engine
