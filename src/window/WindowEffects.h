#pragma once

#include <vector>

#include "engine/EventChannel.h"
#include "engine/Math.h"
#include "render/FrameData.h"

namespace window {

// What the window shows of the fight beyond the scene's own objects: the flash of the
// player's shots, a mark when a shot lands (red when it kills), a red edge when the player
// is hurt, and the fire of each explosion. It hears of them on the engine's event channel
// and changes nothing in the game.
class WindowEffects {
public:
    // Listens from now on, until unsubscribe (or this goes).
    void subscribe(engine::EventChannel& events);
    void unsubscribe();
    // After each frame: the fading of what was, then what the frame brought.
    void afterFrame(float realDelta);
    void onSceneChange();

    void addTo(render::ViewEffects& view) const;
    void addTo(render::Overlay& overlay) const;

    static constexpr float kFlashFade = 12;       // per second
    static constexpr float kMarkerFade = 4;       // per second
    static constexpr float kHurtFade = 2;         // per second
    static constexpr float kBlastSeconds = 2.0f;  // the fire, then the smoke it leaves
    static constexpr float kTracerSeconds = 0.18f;
    static constexpr float kImpactSeconds = 0.6f;
    static constexpr float kMissReach = 300;  // where a tracer that met nothing fades out

private:
    // What the frame's events brought, shown once the older marks have faded.
    struct News {
        bool hit = false;
        bool killingHit = false;
        bool headHit = false;
        bool hurt = false;
        std::vector<render::Blast> blasts;
        std::vector<render::Tracer> shots;  // ends at kMissReach until a hit says where
        std::vector<render::Impact> impacts;
    };

    float muzzleFlash_ = 0;
    float hitMarker_ = 0;
    bool killMarker_ = false;
    bool headMarker_ = false;
    float hurt_ = 0;
    double time_ = 0;
    std::vector<render::Blast> blasts_;
    std::vector<render::Tracer> tracers_;
    std::vector<render::Impact> impacts_;
    News news_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace window
