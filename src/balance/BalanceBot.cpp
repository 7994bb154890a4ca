/*
 * Plays one level without a window and gathers what happened into a BalanceResult. play() starts
 * the game through setUp(), then alternates decide(), which writes the bot's choices into the
 * player's input state, with one step of the app, until checkEnd() names an outcome or time runs
 * out; finish() reads the closing figures. Within decide(), open offers come first, then a grenade
 * throw, then aiming at a visible enemy, and a sweep of the view when there is none. Shots, hits
 * and damage are counted by event handlers, and decide() acts on a shot at its next turn.
 */
#include "balance/BalanceBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "kit/Collider.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "kit/PlaySettings.h"
#include "level/GameManager.h"
#include "level/KillTargets.h"
#include "level/Timer.h"
#include "session/GameApp.h"
#include "shooter/AimDownSights.h"
#include "shooter/EnemyHealth.h"
#include "shooter/Grenade.h"
#include "shooter/HitZone.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcPatrol.h"
#include "shooter/PlayerInput.h"
#include "shooter/PlayerVitals.h"
#include "shooter/ShooterEvents.h"
#include "shooter/WeaponRack.h"
#include "shooter/WeaponUnit.h"
#include "state/PrefKeys.h"
#include "state/SceneNames.h"

namespace balance {

using engine::Vec3;

namespace {

// The bot's hand draws from a stream of its own, so that it never moves a choice the game
// makes with the run's seed.
constexpr uint64_t kHandStream = 0xba1a4ce5b07ULL;
using engine::kDegToRad;
using engine::kRadToDeg;
// Enemies with another tag rank far behind in pickTarget(), and planGrenade() does not centre a
// throw on them.
constexpr const char* kCountedTag = "Flesh";

// Brings an angle above -180 and up to 180, so that a turn goes the short way round: 340 becomes
// -20, and -180 becomes 180.
float wrapDegrees(float angle) {
    while (angle > 180)
        angle -= 360;
    while (angle <= -180)
        angle += 360;
    return angle;
}

// A normal draw (Box-Muller) from two uniform ones.
float normal(engine::Random& random) {
    // The logarithm of 0 is infinite; the floor keeps each draw finite, at most about 7.4 spreads
    // from the middle.
    double u = std::max(random.value(), 1e-12);
    double v = random.value();
    return static_cast<float>(std::sqrt(-2 * std::log(u)) * std::cos(2 * engine::kPi * v));
}

// Null both for objects without health and for the dead, so callers can use it as a plain test.
shooter::EnemyHealth* livingEnemy(engine::GameObject& object) {
    auto* health = object.GetComponent<shooter::EnemyHealth>();
    return health && !health->dead() ? health : nullptr;
}

}  // namespace

// Kept together so that the destructor can drop all three at once; their handlers hold a pointer
// to the bot.
struct BalanceBot::Listening {
    engine::Subscription shots, hits, hurts;
};

// setup_ is declared before hand_, so the seed is read from the member already filled and not from
// the moved-from parameter. Keep that order in the class.
BalanceBot::BalanceBot(BalanceSetup setup)
    : setup_(std::move(setup)), hand_(setup_.seed ^ kHandStream) {}

// The subscriptions go first, because the event source they were made on belongs to the app's
// engine.
BalanceBot::~BalanceBot() {
    listening_.reset();
    app_.reset();
}

// Game time, which reaction, relay, shun and grenade delays are measured in. play() uses the app's
// real time for its own limits instead.
double BalanceBot::now() const {
    return app_->engine().time().time;
}

// Order matters here: the prefs are written and the handlers subscribed before the scene starts,
// so the level begins with this gun and wallet and no early event is missed.
void BalanceBot::setUp() {
    session::GameApp::Options options;
    options.assets = setup_.assets;
    options.saveFolder = setup_.saveFolder;
    options.seed = setup_.seed;
    options.headless = true;
    app_ = std::make_unique<session::GameApp>(std::move(options));
    engine::Prefs& prefs = app_->engine().prefs();
    // A player who has reached this level: the gun bought and chosen, the wallet as the
    // earlier wins left it, and firing by hand.
    prefs.SetInt(state::keys::BuyDefault, 1);
    prefs.SetInt(state::keys::AutoFire, 0);
    prefs.SetInt(state::keys::Level, setup_.levelIndex);
    prefs.SetInt(state::keys::UnlockLevel, setup_.levelIndex);
    prefs.SetInt(state::keys::Cash, setup_.cash);
    // Gun 0 needs no entry here; for gun 2 the keys of guns 1 and 2 are both set.
    for (int gun = 1; gun <= setup_.gun; ++gun)
        prefs.SetInt(state::gunKey(gun), 1);
    // Rack slots lie three past the gun number, so gun 2 is slot 5. The look-up of the gun's name
    // below uses the same offset.
    prefs.SetInt(state::keys::Weapon, setup_.gun + 3);
    kit::PlaySettings::current() = kit::PlaySettings{};  // NPCs fight, as in the window

    listening_ = std::make_unique<Listening>();
    auto& events = app_->engine().events();
    listening_->shots = events.subscribe<shooter::ShotFired>([this](const shooter::ShotFired&) {
        // Only the first shot copies the flag, which decide() stopped refreshing once a shot was
        // counted. It therefore tells whether an enemy was alerted before the bot opened fire.
        if (result_.shots == 0) result_.seenFirst = seenBeforeShot_;
        ++result_.shots;
        shotFired_ = true;
    });
    listening_->hits = events.subscribe<shooter::ShotHit>([this](const shooter::ShotHit& hit) {
        // A hit on something other than a body part is no hit for the report, though its shot has
        // been counted.
        if (hit.part == shooter::HitPart::None) return;
        ++result_.hits;
        if (hit.part == shooter::HitPart::Head) ++result_.headShots;
    });
    listening_->hurts = events.subscribe<shooter::PlayerHurt>(
        [this](const shooter::PlayerHurt& hurt) { result_.damageTaken += hurt.amount; });
    app_->start(state::scenes::GamePlay);
    if (auto player = shooter::PlayerVitals::instance.lock())
        result_.maximumHitPoints = player->maximumHitPoints;

    // Levels are counted from 0 in the setup and from 1 in the result.
    result_.level = setup_.levelIndex + 1;
    result_.seed = setup_.seed;
    result_.gun = setup_.gun;
    result_.startCash = setup_.cash;
    auto rack = shooter::WeaponRack::instance.lock();
    if (shooter::WeaponUnit* unit = rack ? rack->unitAt(setup_.gun + 3) : nullptr)
        result_.gunName = unit->gameObject().name;
}

// Each turn decides first and steps after, so the game always sees input made from the state the
// last frame left. The real-time limit covers the whole run, including the seconds after the
// fight.
BalanceResult BalanceBot::play() {
    setUp();
    double frame = 1.0 / kFps;
    while (!app_->hasQuit() && app_->realTime() < kMostSeconds) {
        decide();
        app_->step(frame);
        if (!ended_ && checkEnd()) {
            ended_ = true;
            endedAt_ = app_->realTime();
            // Lets go of everything the bot was holding. decide() leaves the input alone from here
            // on and answers offers only.
            if (auto player = shooter::PlayerVitals::instance.lock())
                if (auto in = player->input.lock()) in->state = kit::InputState{};
        }
        // A won level stops as soon as its stars are stored; a lost one has none to wait for and
        // runs the full kAfterFight seconds.
        if (ended_ && (app_->realTime() - endedAt_ >= kAfterFight || starsShown())) break;
    }
    // Reached without an end when the app quit or the time limit ran out.
    if (!ended_) result_.outcome = "unfinished";
    finish();
    return result_;
}

// True once the level is decided. The running figures are refreshed at each call, so an unfinished
// run still reports its latest kills and times.
bool BalanceBot::checkEnd() {
    auto level = level::GameManager::instance.lock();
    auto player = shooter::PlayerVitals::instance.lock();
    auto* timer = app_->engine().first<level::Timer>();
    if (!level || !player || !timer) return false;
    result_.kills = level->enemyKilled;
    result_.timeLeft = std::max(timer->timeRemaining, 0.0f);
    result_.seconds = now();
    // Tested before death, so a player who falls in the same frame as the last needed kill has
    // still won.
    if (level->enemyKilled >= level::kKillTargets[static_cast<size_t>(setup_.levelIndex)]) {
        result_.won = true;
        result_.outcome = "win";
        return true;
    }
    // A fraction of a hit point below 1 counts as dead too.
    if (player->dead() || player->hitPoints < 1) {
        result_.outcome = "killed";
        return true;
    }
    // A clock that has stopped with time left on it is not the end of the level.
    if (!level::Timer::timerIsRunning && timer->timeRemaining <= 0) {
        result_.outcome = "time up";
        result_.timeLeft = 0;
        return true;
    }
    return false;
}

// Reads the stored best for this level, so it speaks of this run only if the save began without
// stars there.
bool BalanceBot::starsShown() const {
    return result_.won && app_->engine().prefs().GetInt(state::bestStarsKey(setup_.levelIndex)) > 0;
}

void BalanceBot::finish() {
    engine::Prefs& prefs = app_->engine().prefs();
    if (auto player = shooter::PlayerVitals::instance.lock())
        result_.hitPointsLeft = std::max(player->hitPoints, 0.0f);
    // Stars are read for a win only; otherwise an earlier best in the save could pass for this
    // run's.
    if (result_.won) result_.stars = prefs.GetInt(state::bestStarsKey(setup_.levelIndex));
    result_.cash = prefs.GetInt(state::keys::Cash);
}

// ---------------------------------------------------------------------------------------
// Between two frames, as a player's hands

void BalanceBot::decide() {
    auto player = shooter::PlayerVitals::instance.lock();
    if (!player || player->dead()) return;
    // An offer that comes up after the fight is answered too: it freezes the win panel.
    if (answerOffers(*player) || ended_) return;
    auto in = player->input.lock();
    if (!in) return;
    // Frozen from the first shot on, since that shot may itself alert enemies.
    if (result_.shots == 0) seenBeforeShot_ = anyAlerted();
    // The trigger is released at every decision and only fightStep() presses it again. Zoom,
    // breath and the grenade button stay as they were until some step changes them.
    in->state.fire = false;
    // Counted before the grenade step, which may return early.
    countThrows();
    if (grenadeStep(*in)) return;
    std::optional<Aim> aim = pickTarget();
    if (!aim) {
        scan(*in);
        return;
    }
    fightStep(*in, *aim);
}

// An offer freezes the level: the bot buys when it can pay, else declines.
bool BalanceBot::answerOffers(shooter::PlayerVitals& player) {
    // Returns true while a panel is open, and decide() then touches nothing else. The health offer
    // is looked at first, so with both open the grenade offer waits for a later frame.
    engine::Engine& engine = app_->engine();
    int32_t cash = engine.prefs().GetInt(state::keys::Cash);
    auto healthPanel = player.BuyingHealthPanel.lock();
    if (healthPanel && healthPanel->activeInHierarchy()) {
        // A refill already marked is not paid for a second time.
        bool buy = cash >= shooter::PlayerVitals::kTopUpPrice && !shooter::PlayerVitals::refill;
        engine.runStep(player, buy ? "Regenertae" : "Cancel", [&] {
            if (buy) {
                player.Regenertae();
                ++result_.topUps;
            } else {
                player.Cancel();
            }
        });
        return true;
    }
    auto rack = shooter::WeaponRack::instance.lock();
    auto grenadePanel = rack ? rack->BuyingGernadepanel.lock() : nullptr;
    if (grenadePanel && grenadePanel->activeInHierarchy()) {
        bool buy = cash >= shooter::WeaponRack::kGrenadePrice;
        engine.runStep(*rack, buy ? "BuyGernadesForPlayer" : "CancelGernadepanel", [&] {
            if (buy) {
                rack->BuyGernadesForPlayer();
                ++result_.topUps;
            } else {
                rack->CancelGernadepanel();
                // Without this wait planGrenade() could ask for the same offer again at once.
                nextGrenade_ = now() + kGrenadeCooldown;
            }
        });
        // Tells a waiting throw how its offer ended: bought, it goes on to Clear; declined, it is
        // dropped. An offer the bot did not ask for leaves throw_ alone.
        if (throw_ == Throw::Buy) throw_ = buy ? Throw::Clear : Throw::None;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Seeing and aiming

bool BalanceBot::visible(const engine::GameObject& zone, Vec3& centre) const {
    // The centre is written even when the answer is false, so callers must use it only on true.
    // The player is taken without a check because decide() has already found it.
    auto* collider = zone.GetComponent<kit::Collider>();
    if (!collider) return false;
    centre = kit::Physics::WorldCenter(*collider);
    auto player = shooter::PlayerVitals::instance.lock();
    Vec3 eye = player->aimOrigin();
    Vec3 to = centre - eye;
    float distance = to.length();
    kit::RayHit hit;
    // The ray reaches one unit past the centre so that it does not stop short of the zone's
    // surface.
    if (!kit::Physics::Raycast(eye, to, distance + 1, kit::layers::PlayerRayMask, hit))
        return false;
    auto* struck = hit.object ? hit.object->GetComponent<shooter::HitZone>() : nullptr;
    auto* mine = zone.GetComponent<shooter::HitZone>();
    // Any zone of the same enemy will do as the first thing struck: a body hidden behind its own
    // head is still in sight.
    return struck && mine && struck->enemy() == mine->enemy();
}

// The enemy to work on: the one in sight that the view is nearest to turning onto, enemies
// that count before those that do not. The one in hand is kept while it lives and is seen.
std::optional<BalanceBot::Aim> BalanceBot::pickTarget() {
    // Walks the living enemies once, giving each a score in degrees of turn plus penalties; the
    // lowest wins. An unaware enemy 40 degrees away scores 40 and beats an alerted one at 15,
    // which scores 15 + 30 = 45.
    auto player = shooter::PlayerVitals::instance.lock();
    Vec3 eye = player->aimOrigin();
    Vec3 ahead = player->aimDirection();
    std::optional<Aim> best, kept;
    float bestScore = std::numeric_limits<float>::max();
    app_->engine().walkLive([&](engine::GameObject& o) {
        if (!livingEnemy(o)) return;
        // Enemies that fightStep() gave up on are passed over until their time is up, even the one
        // in hand.
        if (auto shun = shunned_.find(&o); shun != shunned_.end() && shun->second > now()) return;
        std::optional<Vec3> head, body;
        for (const auto& child : o.children()) {
            auto* zone = child->GetComponent<shooter::HitZone>();
            Vec3 centre;
            if (!zone || !child->activeInHierarchy() || !visible(*child, centre)) continue;
            (zone->isHead() ? head : body) = centre;
        }
        if (!head && !body) return;
        Aim aim;
        aim.enemy = &o;
        Vec3 anyPoint = body ? *body : *head;
        aim.range = (anyPoint - eye).length();
        // A head wide enough for the hand's spread is worth the aim: it kills at once.
        float headWidth = 2 * std::atan2(kHeadRadius, aim.range) * kRadToDeg;
        // The width needed is 3 * 0.08 = 0.24 degrees. A head of radius 0.6 looks that wide at a
        // range of about 286, so nearer than that the head is chosen if it is in sight.
        aim.point = head && headWidth >= kHeadWidthInSpreads * kAimSpread ? *head : anyPoint;
        if (&o == target_) kept = aim;
        // Rounding can push the dot product just past 1, where acos gives no number; hence the
        // clamp.
        float turn = std::acos(std::clamp((anyPoint - eye).normalized().dot(ahead), -1.0f, 1.0f));
        // 1000 outweighs the widest turn and both penalties together (180 + 30 + 60 = 270), so an
        // uncounted enemy is taken only when no counted one is in sight.
        float score = turn * kRadToDeg + (o.tag == kCountedTag ? 0 : 1000);
        if (auto* mind = o.GetComponentInChildren<shooter::NpcBehaviour>(); mind && mind->alerted())
            score += kAlertedPenalty;
        if (auto* legs = o.GetComponent<shooter::NpcPatrol>(); legs && legs->inCover())
            score += kInCoverPenalty;
        if (score < bestScore) {
            bestScore = score;
            best = aim;
        }
    });
    if (kept) return kept;
    // A new enemy starts the reaction time afresh and gets its own aiming error.
    if (best && best->enemy != target_) {
        target_ = best->enemy;
        targetSince_ = now();
        newLay();
    }
    // Forgetting the target means that an enemy who steps back into view must be reacted to again.
    if (!best) target_ = nullptr;
    return best;
}

// Asks about every living enemy, in sight or not.
bool BalanceBot::anyAlerted() const {
    bool any = false;
    app_->engine().walkLive([&](engine::GameObject& o) {
        if (any || !livingEnemy(o)) return;
        auto* mind = o.GetComponentInChildren<shooter::NpcBehaviour>();
        any = mind && mind->alerted();
    });
    return any;
}

// Works in the frame of the camera's parent, because the input's yaw and pitch are relative to it.
// Pitch grows downwards: a local direction of (0, -1, 1) gives yaw 0 and pitch 45.
void BalanceBot::viewAnglesTo(const Vec3& point, float& yaw, float& pitch) const {
    auto player = shooter::PlayerVitals::instance.lock();
    engine::GameObject& camera = player->mainCamera->gameObject();
    Vec3 dir = point - camera.position();
    engine::Quat parent = camera.parent() ? camera.parent()->rotation() : engine::Quat{};
    Vec3 local = parent.conjugate().rotate(dir).normalized();
    yaw = std::atan2(local.x, local.z) * kRadToDeg;
    pitch = std::asin(std::clamp(-local.y, -1.0f, 1.0f)) * kRadToDeg;
}

// At 60 frames a second a speed of 240 allows 4 degrees a frame. With 10 degrees to go the share
// is 0.4 on both axes, which keeps the path straight, and 6 are returned. A turn that fits in one
// frame returns exactly 0, which fightStep() tests for.
float BalanceBot::turnTowards(shooter::PlayerInput& in, float yaw, float pitch, float speed) {
    float step = speed * static_cast<float>(1.0 / kFps);
    float dYaw = wrapDegrees(yaw - in.yaw);
    float dPitch = pitch - in.pitch;
    float left = std::hypot(dYaw, dPitch);
    float share = left > step ? step / left : 1.0f;
    in.state.lookYaw = dYaw * share;
    in.state.lookPitch = dPitch * share;
    return left * (1 - share);
}

// Accepts any living enemy under the reticle, not just the target, so the bot also shoots one who
// crosses its aim.
bool BalanceBot::reticleOnEnemy() const {
    auto player = shooter::PlayerVitals::instance.lock();
    kit::RayHit hit;
    if (!kit::Physics::Raycast(player->aimOrigin(), player->aimDirection(),
                               shooter::PlayerVitals::kAimRayLength, kit::layers::PlayerRayMask,
                               hit))
        return false;
    auto* zone = hit.object->GetComponent<shooter::HitZone>();
    return zone && zone->enemy() && !zone->enemy()->dead();
}

// The error stays the same until the next call, so the bot settles on one slightly wrong point
// instead of trembling about the right one.
void BalanceBot::newLay() {
    layDrawnAt_ = now();
    layYaw_ = normal(hand_) * kAimSpread;
    layPitch_ = normal(hand_) * kAimSpread;
}

// Turns towards the target with the current error added, works scope and breath, and fires once
// everything is steady. Nothing is done until the reaction time has passed.
void BalanceBot::fightStep(shooter::PlayerInput& in, const Aim& aim) {
    kit::InputState& s = in.state;
    if (now() - targetSince_ < kReactionTime) return;
    float yaw = 0, pitch = 0;
    viewAnglesTo(aim.point, yaw, pitch);
    yaw += layYaw_;
    pitch += layPitch_;
    float away = std::hypot(wrapDegrees(yaw - in.yaw), pitch - in.pitch);
    // Between the two angles the scope stays as it is, so it does not flap up and down at a single
    // threshold.
    if (away > kScopeDownAngle) s.zoom = false;
    if (away < kScopeUpAngle) s.zoom = true;
    float left = turnTowards(in, yaw, pitch, s.zoom ? kScopedTurnSpeed : kTurnSpeed);

    auto* scope = app_->engine().first<shooter::AimDownSights>();
    if (scope && s.zoom)
        scope->setZoomStep(aim.range < kZoomOneRange ? 1 : aim.range < kZoomTwoRange ? 2 : 3);
    const kit::AimSway& sway = in.sway();
    // A held breath is let go when it runs low, and is not taken again while the sway reports the
    // player winded.
    if (!s.zoom || left > kBreathAngle || sway.breath() < kBreathKept)
        s.holdBreath = false;
    else if (!sway.winded())
        s.holdBreath = true;

    auto rack = shooter::WeaponRack::instance.lock();
    shooter::WeaponUnit* gun = rack ? rack->current() : nullptr;
    auto player = shooter::PlayerVitals::instance.lock();
    auto camera = player->mainCamera.lock();
    // Waits for the view to finish narrowing, to within 0.01 of the scope's own field, before a
    // shot is allowed.
    bool sighted = scope && camera && s.zoom && scope->scoped() &&
                   camera->fieldOfView <= scope->scopedFieldOfView() + 0.01f;
    if (gun && sighted && !gun->reloading() && reticleOnEnemy()) s.fire = true;
    // Set by the event handler during a step. The new error drawn here steers the turn from the
    // next decision on.
    if (shotFired_) {
        shotFired_ = false;
        s.holdBreath = false;  // breathe between shots
        relays_ = 0;
        newLay();
    } else if (sighted && left == 0 && now() - layDrawnAt_ > kRelayTime) {
        // Laid and steady, and still nothing to shoot at: something is in the way of this
        // lay. Lay again; after a few tries leave this enemy for a while.
        newLay();
        // Each fruitless lay lasts over 0.8 seconds; at the third the enemy is shunned for 4
        // seconds and the target cleared, so pickTarget() can choose another.
        if (++relays_ >= kRelaysBeforeLeaving) {
            relays_ = 0;
            shunned_[target_] = now() + kShunTime;
            target_ = nullptr;
        }
    }
}

// Nothing in sight: reload if the magazine is not full, and sweep the view round.
void BalanceBot::scan(shooter::PlayerInput& in) {
    kit::InputState& s = in.state;
    s.zoom = false;
    s.holdBreath = false;
    auto rack = shooter::WeaponRack::instance.lock();
    if (shooter::WeaponUnit* gun = rack ? rack->current() : nullptr)
        if (!gun->reloading() && gun->ammo < gun->magazineSize) s.reload = true;
    float pitchBack = -in.pitch;
    // The view levels out by at most 2 degrees a frame, while the sweep below turns 1 degree a
    // frame, a full circle in about six seconds.
    s.lookPitch = std::clamp(pitchBack, -2.0f, 2.0f);
    s.lookYaw = scanDirection_ * kTurnSpeed * 0.25f * static_cast<float>(1.0 / kFps);
}

// ---------------------------------------------------------------------------------------
// Grenades

// A throw is a grenade gone from the slot (a bought one comes into it).
void BalanceBot::countThrows() {
    auto rack = shooter::WeaponRack::instance.lock();
    shooter::WeaponUnit* grenade = rack ? rack->grenadeUnit() : nullptr;
    if (!grenade) return;
    // The start value of -1 means no reading yet, so the first look at the slot counts no throw.
    // Going from 2 to 1 adds one; a purchase only raises the remembered number.
    if (grenadesHeld_ >= 0 && grenade->ammo < grenadesHeld_)
        result_.grenades += grenadesHeld_ - grenade->ammo;
    grenadesHeld_ = grenade->ammo;
}

// Chooses the visible enemy with the most living enemies within blast reach and stores the angles
// to it, moving throw_ to Lay. On any early return throw_ stays None and the bot goes on with its
// gun.
void BalanceBot::planGrenade() {
    throw_ = Throw::None;
    auto player = shooter::PlayerVitals::instance.lock();
    auto rack = shooter::WeaponRack::instance.lock();
    shooter::WeaponUnit* grenade = rack ? rack->grenadeUnit() : nullptr;
    if (!grenade || now() < nextGrenade_) return;
    int32_t cash = app_->engine().prefs().GetInt(state::keys::Cash);
    bool canBuy = cash >= shooter::WeaponRack::kGrenadePrice;
    if (grenade->ammo <= 0 && !canBuy) return;
    Vec3 eye = player->aimOrigin();
    std::vector<engine::GameObject*> near;
    app_->engine().walkLive([&](engine::GameObject& o) {
        if (livingEnemy(o)) near.push_back(&o);
    });
    engine::GameObject* best = nullptr;
    int bestCount = 0;
    for (engine::GameObject* enemy : near) {
        if (enemy->tag != kCountedTag) continue;
        Vec3 at = enemy->position();
        Vec3 flat = at - eye;
        // Range is measured along the ground, so height does not bring an enemy into or out of
        // reach.
        flat.y = 0;
        float range = flat.length();
        if (range < kGrenadeNearest || range > kGrenadeFarthest) continue;
        bool seen = false;
        for (const auto& child : enemy->children()) {
            Vec3 centre;
            if (child->GetComponent<shooter::HitZone>() && visible(*child, centre)) seen = true;
        }
        if (!seen) continue;
        int count = 0;
        // The enemy itself is counted, so a lone one gives 1. Uncounted enemies add to the number
        // too.
        for (engine::GameObject* other : near)
            if ((other->position() - at).length() < kGrenadeBlastReach) ++count;
        if (count > bestCount) {
            bestCount = count;
            best = enemy;
        }
    }
    // A grenade in hand may go to a single enemy; one that must be bought needs two in the blast.
    if (!best || (grenade->ammo <= 0 && bestCount < kGrenadeBuyCluster)) return;
    // A throw lands where it is aimed: at the feet, below the body's centre.
    Vec3 at = best->position() - Vec3{0, kGrenadeAimDrop, 0};
    float yaw = 0, pitch = 0;
    viewAnglesTo(at, yaw, pitch);
    throwAt_ = at;
    // The angles are fixed here and not followed afterwards, even if the enemy moves while the
    // view turns.
    throwYaw_ = yaw;
    throwPitch_ = pitch;
    throw_ = Throw::Lay;
}

// One step of a throw in progress: lay the lob, pull the pin, let go. True while a throw
// takes the bot's hands.
bool BalanceBot::grenadeStep(shooter::PlayerInput& in) {
    kit::InputState& s = in.state;
    // With a grenade in hand the path is Lay, Release. With an empty slot it is Lay, Buy, then
    // Clear, Pull and Release once answerOffers() has bought one. Each state takes at least one
    // frame, since the button must be seen down in one and up in a later one.
    if (throw_ == Throw::None) planGrenade();
    if (throw_ == Throw::None) return false;
    auto rack = shooter::WeaponRack::instance.lock();
    shooter::WeaponUnit* grenade = rack ? rack->grenadeUnit() : nullptr;
    if (!grenade) {
        throw_ = Throw::None;
        return false;
    }
    s.zoom = false;
    s.holdBreath = false;
    switch (throw_) {
        case Throw::Lay: {
            float left = turnTowards(in, throwYaw_, throwPitch_, kTurnSpeed);
            // The sum is the whole turn that was left before this frame: from 10 degrees, 6 remain
            // and 4 are being made. At half a degree or less the throw goes ahead.
            if (left + std::hypot(s.lookYaw, s.lookPitch) > kGrenadeLayTolerance) return true;
            // Laid: hold still this frame and reach for the grenade (or for the offer).
            s.lookYaw = s.lookPitch = 0;
            s.grenade = true;
            throw_ = grenade->ammo > 0 ? Throw::Release : Throw::Buy;
            return true;
        }
        // Reached only when no panel was open, because answerOffers() runs earlier and moves the
        // state on.
        case Throw::Buy:
            // The offer did not open: give up on this one.
            s.grenade = false;
            throw_ = Throw::None;
            nextGrenade_ = now() + kGrenadeCooldown;
            return true;
        case Throw::Clear:
            s.grenade = false;  // let go of the button the offer was asked with
            throw_ = Throw::Pull;
            return true;
        case Throw::Pull:
            s.grenade = true;
            throw_ = Throw::Release;
            return true;
        case Throw::Release:
            s.grenade = false;
            throw_ = Throw::None;
            nextGrenade_ = now() + kGrenadeCooldown;
            return true;
        case Throw::None:
            break;
    }
    return false;
}

}  // namespace balance
