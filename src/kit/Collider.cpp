/*
 * Keeps membership in the physics world in step with the enabled flag and the component's life
 * cycle.
 */
#include "kit/Collider.h"

#include "kit/Physics.h"

namespace kit {

void Collider::setEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // A collider that is not live only records the flag; OnEnable() reads it later.
    if (on && isLive())
        Physics::add(*this);
    else if (!on)
        Physics::remove(*this);
}

void Collider::OnEnable() {
    if (enabled) Physics::add(*this);
}

void Collider::OnDisable() {
    Physics::remove(*this);
}

void Collider::OnDestroy() {
    Physics::remove(*this);
}

}  // namespace kit
