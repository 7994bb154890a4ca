#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/MeshShape.h"
#include "engine/Ref.h"
#include "engine/Trace.h"
#include "kit/MinimapMarker.h"

// What happens in a fight, as the shooter posts it on the engine's event channel. Plain
// values, and handles that empty themselves: a subscriber hears of a frame after its steps
// are done, when the objects involved may be gone. The level's rules hear the kills, the
// head shots, the player's loss and the top-ups the moment they are posted (at post), in the
// step of the blow or the button.
namespace shooter {

// The player's gun went off (not a grenade throw).
struct ShotFired {
    static constexpr const char* kTraceKind = "fire";
    int32_t weapon = -1;  // rack position
    engine::Vec3 origin;
    engine::Vec3 direction;
    float heardWithin = 0;  // metres: the soldiers this near hear its report

    engine::Trace::Fields traceFields() const { return {{"weapon", weapon}}; }
};

// Which part of an enemy a shot met.
enum class HitPart { None, Head, Body };
// What a shot met, for how its impact looks and sounds.
enum class Surface { Flesh, Metal, Wall, Explosive, Other };

// A player's shot met something.
struct ShotHit {
    int32_t weapon = -1;
    engine::Vec3 point;
    engine::Vec3 direction;  // the way the shot travelled
    HitPart part = HitPart::None;
    Surface surface = Surface::Other;
    // What the level's shape struck is made of (sand, snow, wood...); Plain when it
    // shows none.
    engine::Surface material = engine::Surface::Plain;
    std::string object;  // the path of the object whose collider the shot met
};

// An enemy lost hit points, from whatever blow.
struct EnemyDamaged {
    engine::Vec3 position;  // the enemy's
    float amount = 0;       // as dealt, before the enemy's own factors
    float hitPointsLeft = 0;
    bool killed = false;
    bool fromPlayer = false;
    bool explosion = false;
};

// An enemy died.
struct EnemyKilled {
    engine::Vec3 position;
    bool fromPlayer = false;
    bool explosion = false;
    bool counted = false;  // one towards the level's kill target
    // The enemy's mark on the minimap, if it has one: a counted enemy leaves the minimap as
    // its kill is counted.
    engine::Ref<kit::MinimapMarker> marker;
};

// A lethal head hit of the player's, close enough and no blast, made a head shot.
struct HeadShot {
    engine::Vec3 position;  // the head's
};

// The player's loss begins: a blow left 1 hit point or less, or the death fade has ended.
// One death tells it twice.
struct PlayerDown {
    bool fadeEnded = false;
};

// The level's two top-up offers.
enum class TopUp { Health, Grenade };
// What an offer shows of the level's cash: a cover over it while the offer is open, and the
// offer's notice that there is too little of it.
enum class CashSign { Cover, TooLittle };

// An offer showed or hid one of its cash signs.
struct TopUpSign {
    TopUp offer = TopUp::Health;
    CashSign sign = CashSign::Cover;
    bool shown = false;
};

// A top-up was paid for in cash: its price comes off the level's cash.
struct TopUpBought {
    TopUp offer = TopUp::Health;
    int32_t price = 0;
};

// A grenade or an explosive went off.
struct Explosion {
    engine::Vec3 centre;
    float radius = 0;
    bool fromPlayer = false;
};

// A gun started reloading; it is ready again after `seconds` of game time.
struct ReloadStarted {
    int32_t weapon = -1;
    float seconds = 0;
};

// A gun finished reloading.
struct ReloadFinished {
    int32_t weapon = -1;
    int32_t ammo = 0;
};

// The player took another gun in hand.
struct WeaponChanged {
    int32_t from = -1;  // rack positions
    int32_t to = -1;
};

// The player lost hit points.
struct PlayerHurt {
    float amount = 0;
    float hitPointsLeft = 0;
    // From the player towards what struck, level (y is 0) and of length 1; zero when the
    // blow came from nowhere in particular.
    engine::Vec3 towardsSource;
};

}  // namespace shooter
