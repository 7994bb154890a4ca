#pragma once

#include <map>
#include <memory>
#include <optional>

#include "balance/BalanceRun.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace session {
class GameApp;
}

namespace engine {
class GameObject;
}
namespace kit {
struct InputState;
}
namespace shooter {
class PlayerInput;
class PlayerVitals;
}  // namespace shooter

namespace balance {

// A competent player of one level, headless: it looks for enemies it can see, turns to the
// nearest, raises the scope at a zoom that suits the range, holds its breath to steady the
// sway, fires when the reticle is on the enemy, reloads in the lulls, lobs grenades at
// enemies near enough, and takes the health and grenade top-ups when it can pay. Its hand is
// good, not perfect: each shot is laid with a small seeded error, and it needs a moment to
// react to a new enemy. NPCs fight back as in the window.
class BalanceBot {
public:
    // The bot's hand and eye.
    static constexpr float kTurnSpeed = 240;         // degrees per second, scope down
    static constexpr float kScopedTurnSpeed = 30;    // degrees per second, through the scope
    static constexpr float kScopeUpAngle = 3;        // the scope comes up this near the aim
    static constexpr float kScopeDownAngle = 10;     // and goes down for a turn wider than this
    static constexpr float kAimSpread = 0.08f;       // degrees: spread of a shot's lay
    static constexpr float kHeadWidthInSpreads = 3;  // aims at the head when it is this wide
    static constexpr float kHeadRadius = 0.6f;       // as the levels' enemies are made
    static constexpr float kReactionTime = 0.35f;    // seconds before a new enemy is worked on
    // A player takes the unaware before the alerted, and those in the open before those in
    // cover: as many degrees more of turning as each is worth waiting for.
    static constexpr float kAlertedPenalty = 30;
    static constexpr float kInCoverPenalty = 60;
    // Laid, steady and still nothing to shoot: lay again after this long, and after a few
    // such tries leave the enemy alone for a while.
    static constexpr double kRelayTime = 0.8;
    static constexpr int kRelaysBeforeLeaving = 3;
    static constexpr double kShunTime = 4;
    static constexpr float kBreathAngle = 0.6f;  // the breath is held this near the aim
    static constexpr float kBreathKept = 0.2f;   // let go before the breath runs out
    // The scope's zoom step by range: step 1 up to the first, 2 up to the second, else 3.
    static constexpr float kZoomOneRange = 45;
    static constexpr float kZoomTwoRange = 85;
    // Grenades: thrown at enemies between these ranges, once the last one has gone off.
    static constexpr float kGrenadeNearest = 12;
    static constexpr float kGrenadeFarthest = 100;
    static constexpr float kGrenadeLayTolerance = 0.5f;  // degrees
    static constexpr double kGrenadeCooldown = 3.0;
    static constexpr float kGrenadeAimDrop = 0.8f;  // lob at the feet, below the body's centre
    static constexpr float kGrenadeBlastReach = 6;  // enemies this near each other share a blast
    // A bought grenade is worth it for at least this many enemies in one blast.
    static constexpr int kGrenadeBuyCluster = 2;
    // The run: its frame rate, the most real seconds it may take, and the longest the game
    // runs on after a win for the win panel to show its stars (slow motion may hold them up).
    static constexpr double kFps = 60;
    static constexpr double kMostSeconds = 240;
    static constexpr double kAfterFight = 12;

    explicit BalanceBot(BalanceSetup setup);
    ~BalanceBot();

    // Plays the level to its end. Throws std::exception when the game cannot be set up.
    BalanceResult play();

private:
    struct Aim {
        engine::GameObject* enemy = nullptr;
        engine::Vec3 point;
        float range = 0;
    };
    enum class Throw { None, Lay, Buy, Clear, Pull, Release };

    void setUp();
    void decide();
    bool answerOffers(shooter::PlayerVitals& player);
    bool grenadeStep(shooter::PlayerInput& in);
    void planGrenade();
    void countThrows();
    std::optional<Aim> pickTarget();
    bool visible(const engine::GameObject& zone, engine::Vec3& centre) const;
    void fightStep(shooter::PlayerInput& in, const Aim& aim);
    void scan(shooter::PlayerInput& in);
    // Turns the view towards yaw/pitch (the view's own angles) at up to `speed` degrees per
    // second; returns what is left of the turn, in degrees.
    float turnTowards(shooter::PlayerInput& in, float yaw, float pitch, float speed);
    void viewAnglesTo(const engine::Vec3& point, float& yaw, float& pitch) const;
    bool reticleOnEnemy() const;
    void newLay();
    bool anyAlerted() const;
    bool checkEnd();
    bool starsShown() const;
    void finish();
    double now() const;

    BalanceSetup setup_;
    BalanceResult result_;
    std::unique_ptr<session::GameApp> app_;
    struct Listening;
    std::unique_ptr<Listening> listening_;
    engine::Random hand_;
    engine::GameObject* target_ = nullptr;
    double targetSince_ = 0;
    float layYaw_ = 0, layPitch_ = 0;  // this shot's error, degrees
    double layDrawnAt_ = 0;
    int relays_ = 0;
    std::map<const engine::GameObject*, double> shunned_;  // enemies left alone until then
    bool shotFired_ = false;
    bool seenBeforeShot_ = false;  // as the bot last decided, some enemy was alerted
    Throw throw_ = Throw::None;
    engine::Vec3 throwAt_;
    float throwYaw_ = 0, throwPitch_ = 0;
    double nextGrenade_ = 0;
    int32_t grenadesHeld_ = -1;
    bool ended_ = false;
    double endedAt_ = 0;
    float scanDirection_ = 1;
};

}  // namespace balance
