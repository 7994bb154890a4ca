#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/EventChannel.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "kit/Awareness.h"

namespace kit {
struct WorldPose;
}

namespace shooter {

class EnemyHealth;
class NpcPatrol;
class NpcWeapon;
struct ShotFired;
struct EnemyKilled;
struct Explosion;

// An enemy's mind. While NPCs fight it starts unaware of the player and becomes sure of
// him over time, by sight (a cone ahead of it, quicker near than far), or at once when it
// hears his shot within the gun's hearing range, when a bullet passes close by, when it
// sees a comrade fall, when a grenade goes off near it, or when a comrade near it shouts.
// Once alerted it shouts in turn (and its gunfire alerts those who hear it), faces the
// player and has its weapon shoot whenever its legs let it (not on the run, not while
// ducked in cover). A hit alerts it whether NPCs fight or not, as it always has.
class NpcBehaviour final : public engine::Component {
    ENGINE_COMPONENT(NpcBehaviour)
public:
    // The cone a soldier sees in, half its width in degrees, ahead of where his body faces.
    static constexpr float kViewHalfAngle = 60;
    static constexpr float kNearMissReach = 2;  // metres from a bullet's path to his head
    static constexpr double kShoutDelay = 0.8;  // seconds from being alerted to his shout
    static constexpr float kShoutReach = 22;    // metres his shout carries
    static constexpr float kOwnShotHeard = 60;  // metres a soldier's own gunfire is heard
    static constexpr float kBlastHeard = 120;   // metres a grenade's blast is heard
    static constexpr float kWatchStart = 0.5f;  // how sure a sentry is as his watch begins
    // A glimpse of the player stops a soldier and turns him that way for this long.
    static constexpr double kNoticeSeconds = 3;

    float sightRange = 160;
    float turnSpeed = 180;  // degrees per second
    float eyeHeight = 1.6f;

    bool alerted() const { return alerted_; }
    kit::Awareness::State awareness() const {
        return alerted_ ? kit::Awareness::State::Alerted : awareness_.state();
    }
    float detection() const { return alerted_ ? 1.0f : awareness_.level(); }
    bool dead() const { return dead_; }
    double alertedAt() const { return alertedAt_; }  // game seconds; < 0 not yet
    // The minds of the soldiers in play (their objects live), for the HUD's markers.
    static const std::vector<NpcBehaviour*>& inPlay();
    // Stopped by a glimpse of the player, turning to look again.
    bool noticing() const;
    void Alert();
    void Shout();
    void OnDeath();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool fighting() const;
    void lookForPlayer();
    bool seesPlayer(float& distance) const;
    bool inView(const engine::Vec3& point, float halfAngle) const;
    bool clearLine(const engine::Vec3& from, const engine::Vec3& to) const;
    engine::Vec3 eye() const;
    void hearShot(const ShotFired& shot);
    void seeFall(const EnemyKilled& killed);
    void hearBlast(const Explosion& blast);
    void alertThoseWithin(float reach);
    void faceTarget(engine::GameObject& body, const kit::WorldPose& pose,
                    const engine::Vec3& target);
    engine::GameObject& body() const;
    mutable engine::GameObject* body_ = nullptr;
    EnemyHealth* health_ = nullptr;
    NpcWeapon* weapon_ = nullptr;
    NpcPatrol* legs_ = nullptr;
    kit::Awareness awareness_;
    std::vector<engine::Subscription> hearing_;
    bool alerted_ = false;
    bool dead_ = false;
    float lookTimer_ = 0;
    bool watching_ = false;
    double glimpsedAt_ = -1;
    double alertedAt_ = -1;
};

}  // namespace shooter
