#pragma once

#include "engine/EventChannel.h"

namespace session {
class TraceRecorder;
}

namespace window {

// In the window's own trace, where each of the player's shots struck: the object whose
// collider it met, the point, the part and the surface. A test that aims through the
// crosshair can then hold the picture and the kit's hit side by side. The scripted
// runner's trace leaves it out, so its records stay as they are.
class WindowHitTrace {
public:
    void subscribe(engine::EventChannel& events, session::TraceRecorder& trace);
    void unsubscribe() { subscription_.reset(); }

private:
    engine::Subscription subscription_;
};

}  // namespace window
