#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "kit/WalkPlanner.h"

namespace kit {
class CoverPoint;
}

namespace shooter {

class EnemyHealth;
class NpcBehaviour;

// An enemy's legs while NPCs fight. Unaware, it does what the level gives it to do: walks
// its beat out and back (the place gives the far end, clear of everything it could walk
// into), looks round, talks to the comrade next to it, leans, smokes or keeps watch, some
// turned away from the player. Alerted, it runs to the nearest free cover point that faces
// the player, ducks behind it, peeks out to fire a burst and ducks again, now and then
// running on to other cover; a soldier the level leaves in the open (or who finds no cover)
// goes back to where the scene put him and fights there, crouched behind the low cover in
// front of that spot if it has some. A reinforcement comes in at its entry and runs to its
// post. Every run goes round what stands in its way, on a route worked out as he sets out. Its hit
// zones go down and up with its body, so a shot meets the soldier where he is drawn. With NPCs
// standing it never moves, nor do its zones.
class NpcPatrol final : public engine::Component {
    ENGINE_COMPONENT(NpcPatrol)
public:
    enum class Activity { Stand, Patrol, Look, Talk, Lean, Smoke, Watch };
    enum class Stance { Standing, Crouched, Peeking };
    enum class Gait { Still, Walk, Run };

    // How far the body is down, metres: behind the low cover of a post in the open, ducked
    // behind a cover point (the head below its top) and peeking over it (head, shoulders and
    // chest above it).
    static constexpr float kCrouchDrop = 0.5f;
    static constexpr float kDuckDrop = 1.2f;
    static constexpr float kPeekDrop = 0.1f;
    static constexpr float kCoverReach = 14;      // metres he runs at most for cover
    static constexpr int kCoverRoutesTried = 2;   // ways round to cover worked out per seek
    static constexpr float kCoverClimb = 0.6f;    // cover higher or lower than this is not his
    static constexpr float kCoverFacing = 0.5f;   // cos of the widest turn from cover to player
    static constexpr float kDuckShortest = 1.6f;  // seconds ducked, drawn between these
    static constexpr float kDuckLongest = 3.2f;
    static constexpr float kPeekSeconds = 2.4f;
    static constexpr int kPeeksBeforeMoving = 3;  // then he may run on to other cover
    static constexpr float kMoveOnChance = 0.35f;
    static constexpr float kLookSweep = 70;  // degrees either way a looking soldier turns
    static constexpr float kLookPeriod = 9;  // seconds for a look there and back
    static constexpr float kTalkReach = 15;  // metres to the comrade he talks to
    static constexpr double kHitReactionSeconds = 0.4;  // a flinch on a hit he lives through

    // How the soldier stands this frame, in plain values, for the drawing to pose him by.
    struct Posture {
        Stance stance = Stance::Standing;
        Gait gait = Gait::Still;
        Activity activity = Activity::Stand;
        bool aiming = false;    // the rifle up at the player
        float crouch = 0;       // metres the body is down, as the hit zones are
        float hitReaction = 0;  // 1 just hit (and alive), fading to 0
        engine::Vec3 hitFrom;   // level, of length 1: the way the last blow travelled
        bool fallen = false;
        engine::Vec3 fallDirection;  // level, of length 1: the way the fatal blow travelled
    };
    Posture posture() const;

    // How soon each activity makes out the player (1 ordinary) and the cone it sees in.
    static float keennessOf(Activity activity);
    static float viewHalfAngleOf(Activity activity);

    std::array<float, 3> beat{0, 0, 0};   // the walk's far end, from where the scene puts it
    bool cover = false;                   // low cover stands in front of where the scene puts it
    Activity activity = Activity::Stand;  // what it does while unaware
    float turn = 0;                       // degrees it stands turned from the scene's facing
    bool inOpen = false;                  // fights where it stands, seeking no cover point
    std::array<float, 3> entry{0, 0, 0};  // a reinforcement's way in, from where the scene puts it
    float walkSpeed = 1.3f;               // metres per second
    float runSpeed = 4.5f;
    float pause = 2.5f;        // seconds at each end of the beat
    float turnSpeed = 240;     // degrees per second, to face where it walks
    float crouchSpeed = 2.5f;  // crouches (of kCrouchDrop) per second

    // How far the body is down this frame, in metres (0 standing).
    float crouchDrop() const { return drop_; }
    bool walking() const { return gait_ != Gait::Still; }
    // What the drawing poses the soldier by.
    Stance stance() const;
    Gait gait() const { return gait_; }
    // Where the scene put him (his post), as his position is.
    const engine::Vec3& post() const { return home_; }
    bool inCover() const { return mode_ == Mode::Ducked || mode_ == Mode::Peeking; }
    bool arriving() const { return mode_ == Mode::Arriving; }
    const kit::CoverPoint* coverPoint() const;
    float keenness() const { return keennessOf(activity); }
    float viewHalfAngle() const { return viewHalfAngleOf(activity); }
    // Whether the mind may turn him to the player, and have his gun fire.
    bool mayTurnToPlayer() const;
    bool mayFire() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class Mode { Unaware, Arriving, Open, Running, Ducked, Peeking };
    struct Zone {
        engine::GameObject* object;
        engine::Vec3 position, scale;
        float height;  // 0 for a round zone, which only goes down
    };
    void beginFight(engine::GameObject& body);
    void whileUnaware(engine::GameObject& body);
    void fight(engine::GameObject& body);
    void arrive(engine::GameObject& body);
    void keepCover(engine::GameObject& body);
    bool seekCover(engine::GameObject& body, const kit::CoverPoint* besides);
    void leaveCover();
    void setOut(engine::GameObject& body, const engine::Vec3& to);
    bool setOutWithin(engine::GameObject& body, const engine::Vec3& to, float reach);
    void follow(const kit::WalkPlanner::Plan& plan, const engine::Vec3& to);
    bool runOn(engine::GameObject& body);
    bool runTo(engine::GameObject& body, const engine::Vec3& to);
    void walk(engine::GameObject& body, bool alerted);
    void lookRound(engine::GameObject& body);
    void faceWay(engine::GameObject& body, const engine::Vec3& way);
    void faceYaw(engine::GameObject& body, float yaw);
    void crouchTo(engine::GameObject& body, float want);
    void placeZones();
    engine::Vec3 localOf(const engine::Vec3& world) const;
    engine::Vec3 worldOf(const engine::Vec3& local) const;

    engine::Vec3 home_;
    float homeYaw_ = 0;
    float along_ = 0;   // 0 at home, 1 at the beat's far end
    float target_ = 1;  // the end it walks to
    float waited_ = 0;
    float drop_ = 0;
    float timer_ = 0;
    float looked_ = 0;
    int peeks_ = 0;
    Gait gait_ = Gait::Still;
    Mode mode_ = Mode::Unaware;
    bool begun_ = false;
    bool firstStep_ = true;
    bool cameInFighting_ = false;
    bool sought_ = false;
    kit::CoverPoint* cover_ = nullptr;
    EnemyHealth* health_ = nullptr;
    NpcBehaviour* mind_ = nullptr;
    std::vector<Zone> zones_;
    std::vector<engine::Vec3> route_;  // the corners of the run he is on, as his position is
    size_t leg_ = 0;                   // the corner he runs to now
};

}  // namespace shooter
