#pragma once

#include <cstdint>
#include <vector>

#include "engine/EventChannel.h"
#include "engine/Math.h"

namespace session {

// The slow-motion view of a level's final kill: the bullet seen from just behind it on its
// way from the gun to the target, then a moment on the target as it falls. It only watches:
// it hears the fight's events, reads the level's count, and shows what it recorded of the
// shot while the game's own clock, its kill hook, its win and its delayed calls run on as
// they would without it. The window draws it and skips it on a click; the runner can run it
// to show that it changes nothing.
class KillCam {
public:
    // Where the cam looks from, this moment of real time.
    struct View {
        engine::Vec3 eye;
        engine::Quat rotation;
        float fieldOfView = 50;  // degrees, vertical
    };

    void subscribe(engine::EventChannel& events);
    void unsubscribe();
    // A cam never outlives its level.
    void onSceneChange();
    // Real seconds pass for the cam, whatever the game's time scale.
    void advance(double realSeconds);
    void skip();

    bool running() const { return running_; }
    View view() const;
    // Where the bullet is on its way, and whether it is still flying.
    engine::Vec3 bullet() const;
    bool bulletFlying() const;
    const engine::Vec3& from() const { return from_; }
    const engine::Vec3& to() const { return to_; }
    // Where the target stood, and how far it has fallen as the cam shows it: 0 until the
    // bullet arrives, then to 1.
    const engine::Vec3& target() const { return target_; }
    float targetFall() const;
    // Real seconds since the bullet struck; below 0 while it flies.
    double sinceStrike() const { return age_ - kFlightSeconds; }
    // 0 to 1 over the cam's whole length.
    float progress() const;

    int32_t started() const { return started_; }
    int32_t ended() const { return ended_; }
    int32_t skipped() const { return skipped_; }

    static constexpr double kFlightSeconds = 1.15;  // the bullet's way, slowed
    static constexpr double kHoldSeconds = 0.6;     // on the target as it goes down
    static constexpr double kLength = kFlightSeconds + kHoldSeconds;
    static constexpr double kFallSeconds = 0.45;
    // At its end the cam holds its last view until the level's end panel is up, so that the
    // player's own view never shows between them; this long at the most.
    static constexpr double kMostHandOver = 1.5;

private:
    void onShot(const engine::Vec3& origin, const engine::Vec3& direction);
    void onKill(const engine::Vec3& enemyAt, bool counted);
    void start(const engine::Vec3& from, const engine::Vec3& to, const engine::Vec3& target);
    float travelled() const;  // 0 to 1 of the bullet's way
    View flightView(float travel) const;

    bool running_ = false;
    bool shownThisLevel_ = false;  // one cam a level: the kill that reached the target
    double age_ = 0;
    engine::Vec3 from_, to_, target_;
    // The shot of this delivery that the kill came from, if any.
    bool haveShot_ = false, haveHit_ = false;
    engine::Vec3 shotOrigin_, shotDirection_, hitPoint_;
    int32_t started_ = 0, ended_ = 0, skipped_ = 0;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace session
