/*
 * Turns each ShotHit event into one "hit" record, spelling its part and surface as fixed words,
 * from subscribe until the kept subscription is dropped.
 */
#include "window/WindowHitTrace.h"

#include "session/TraceRecorder.h"
#include "shooter/ShooterEvents.h"

namespace window {

namespace {

const char* partName(shooter::HitPart part) {
    switch (part) {
        case shooter::HitPart::Head:
            return "head";
        case shooter::HitPart::Body:
            return "body";
        // Covers every part but head and body, so a newly added one reads "none" until it has a
        // case here.
        default:
            return "none";
    }
}

const char* surfaceName(shooter::Surface surface) {
    switch (surface) {
        case shooter::Surface::Flesh:
            return "flesh";
        case shooter::Surface::Metal:
            return "metal";
        case shooter::Surface::Wall:
            return "wall";
        case shooter::Surface::Explosive:
            return "explosive";
        default:
            return "other";
    }
}

}  // namespace

void WindowHitTrace::subscribe(engine::EventChannel& events, session::TraceRecorder& trace) {
    // The handler holds the recorder by reference, so the recorder must outlive the subscription:
    // call unsubscribe before destroying it.
    subscription_ = events.subscribe<shooter::ShotHit>([&trace](const shooter::ShotHit& hit) {
        trace.record("hit", {{"object", hit.object},
                             {"point", {hit.point.x, hit.point.y, hit.point.z}},
                             {"part", partName(hit.part)},
                             {"surface", surfaceName(hit.surface)}});
    });
}

}  // namespace window
