// The runner's shooter actions: each goes through the kit's own damage, heal and fire
// paths, so every hook of the game runs as it does in play.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "kit/PlaySettings.h"
#include "runner/CommandTable.h"
#include "runner/ScriptError.h"
#include "session/KillCam.h"
#include "shooter/AimDownSights.h"
#include "shooter/EnemyHealth.h"
#include "shooter/HitZone.h"
#include "shooter/PlayerInput.h"
#include "shooter/PlayerVitals.h"

namespace runner {

namespace {

constexpr const char* kCountedTag = "Flesh";

enum class Kind { Flesh, Untagged };

// The first living enemy, in scene order, whose object is live, of the kind asked for.
std::shared_ptr<engine::GameObject> firstEnemy(engine::Engine& engine, Kind kind) {
    std::shared_ptr<engine::GameObject> found;
    // Only live objects count: the hidden levels' trees are skipped whole.
    engine.walkLive([&](engine::GameObject& o) {
        if (found) return;
        auto* health = o.GetComponent<shooter::EnemyHealth>();
        if (!health || health->dead()) return;
        if ((o.tag == kCountedTag) == (kind == Kind::Flesh)) found = o.shared_from_this();
    });
    if (!found)
        throw ScriptError(kind == Kind::Flesh
                              ? "no living enemy tagged \"Flesh\" is live"
                              : "no living enemy without the tag \"Flesh\" is live");
    return found;
}

shooter::HitZone& zoneOf(engine::GameObject& enemy, const std::string& zone) {
    shooter::HitZone* body = nullptr;
    shooter::HitZone* head = nullptr;
    for (const auto& child : enemy.children()) {
        auto* z = child->GetComponent<shooter::HitZone>();
        if (!z) continue;
        if (z->isHead() && !head)
            head = z;
        else if (!z->isHead() && !body)
            body = z;
    }
    shooter::HitZone* chosen = zone == "head" ? head : body;
    if (!chosen) throw ScriptError("enemy " + enemy.path() + " has no " + zone + " zone");
    return *chosen;
}

// The window's kill cam, run headless: it hears the same events and counts the same real
// time, so a script can show that it leaves the game as it is.
session::KillCam& killCamOf(session::GameApp& app) {
    if (auto* cam = app.service<session::KillCam>()) return *cam;
    auto cam = std::make_shared<session::KillCam>();
    app.provide(cam);
    app.addFrameHook(
        [&app, raw = cam.get(), scene = std::string(), last = -1.0](double realTime) mutable {
            if (app.engine().activeScene() != scene) {
                scene = app.engine().activeScene();
                raw->onSceneChange();
            }
            raw->advance(last < 0 ? 0 : realTime - last);
            last = realTime;
        });
    return *cam;
}

shooter::PlayerVitals& player() {
    auto p = shooter::PlayerVitals::instance.lock();
    if (!p) throw ScriptError("the scene has no player (PlayerVitals)");
    return *p;
}

// Another live enemy to be the attacker of an NPC's blow, if the level has one.
engine::GameObject* otherNpc(engine::Engine& engine, const engine::GameObject& victim) {
    engine::GameObject* found = nullptr;
    engine.walkLive([&](engine::GameObject& o) {
        if (!found && &o != &victim && o.GetComponent<shooter::EnemyHealth>()) found = &o;
    });
    return found;
}

struct Blow {
    std::string zone = "body";
    float range = 10;
    bool explosion = false;
    bool npc = false;
    float amount = -1;  // < 0: whatever kills
};

void strike(RunContext& run, Kind kind, const Blow& blow) {
    engine::Engine& engine = run.engine();
    auto enemy = firstEnemy(engine, kind);
    shooter::HitZone& zone = zoneOf(*enemy, blow.zone);
    shooter::EnemyHealth& health = *enemy->GetComponent<shooter::EnemyHealth>();

    kit::DamageInfo hit;
    engine::Vec3 at = zone.gameObject().position();
    engine::Vec3 from = at - engine::Vec3{0, 0, 1};
    if (auto p = shooter::PlayerVitals::instance.lock()) from = p->aimOrigin();
    hit.direction = (at - from).normalized();
    if (hit.direction.length() == 0) hit.direction = {0, 0, 1};
    // Float rounding must not bring the attacker nearer than asked: 15 stays 15, not 14.99999.
    hit.attackerPosition = at - hit.direction * blow.range;
    for (float stretch = 1; (at - hit.attackerPosition).length() < blow.range && stretch < 1.01f;
         stretch *= 1.000001f)
        hit.attackerPosition = at - hit.direction * (blow.range * stretch);
    hit.fromPlayer = !blow.npc;
    hit.explosion = blow.explosion;
    if (blow.npc)
        hit.attacker = otherNpc(engine, *enemy);
    else if (auto p = shooter::PlayerVitals::instance.lock())
        hit.attacker = &p->gameObject();
    float multiplier = hit.fromPlayer ? zone.damageMultiplier : 1.0f;
    hit.amount =
        blow.amount >= 0 ? blow.amount : (health.hitPoints + 1) / std::max(multiplier, 1e-3f);
    hit.force = hit.amount;
    run.setTarget(enemy);
    engine.runStep(zone, "ApplyDamage", [&] { zone.ApplyDamage(hit); });
}

Blow blowOf(const Command& c) {
    Blow blow;
    if (c.words.count("zone")) blow.zone = c.word("zone");
    if (c.numbers.count("range")) blow.range = static_cast<float>(c.number("range"));
    blow.explosion = c.flag("explosion");
    blow.npc = c.flag("npc");
    return blow;
}

// A kit step of the player, reported as the engine reports a fault of any step.
template <class F>
void onPlayer(RunContext& run, const char* step, F&& body) {
    shooter::PlayerVitals& p = player();
    run.engine().runStep(p, step, [&] { body(p); });
}

shooter::PlayerInput& input() {
    shooter::PlayerVitals& p = player();
    auto in = p.input.lock();
    if (!in) throw ScriptError("the player has no input (PlayerVitals.input)");
    return *in;
}

shooter::AimDownSights& scope(engine::Engine& engine) {
    auto* sights = engine.first<shooter::AimDownSights>();
    if (!sights) throw ScriptError("the scene has no scope (AimDownSights)");
    return *sights;
}

// A turn of any size is the same as its remainder of a full circle; a pitch beyond a half
// turn is clamped by the view anyway. Either way the view never sees a non-finite angle.
void look(const Command& c) {
    shooter::PlayerVitals& p = player();
    shooter::PlayerInput& in = input();
    if (p.dead()) return;  // as the mouse: the dead do not look round
    double right = std::fmod(c.number("right"), 360.0);
    double up = std::clamp(c.number("up"), -180.0, 180.0);
    in.turn(static_cast<float>(right), static_cast<float>(up));
}

}  // namespace

void registerShooterCommands(CommandTable& table) {
    // A scripted run starts with NPCs standing still and no chance-driven slow motion.
    kit::PlaySettings::scripted();

    table.add("kill",
              [](RunContext& run, const Command& c) { strike(run, Kind::Flesh, blowOf(c)); });
    table.add("kill-untagged",
              [](RunContext& run, const Command& c) { strike(run, Kind::Untagged, blowOf(c)); });
    table.add("hit", [](RunContext& run, const Command& c) {
        Blow blow = blowOf(c);
        blow.amount = static_cast<float>(c.number("amount"));
        strike(run, Kind::Flesh, blow);
    });
    table.add("damage", [](RunContext& run, const Command& c) {
        float amount = static_cast<float>(c.number("amount"));
        onPlayer(run, "Damage", [&](shooter::PlayerVitals& p) { p.Damage(amount); });
    });
    table.add("heal", [](RunContext& run, const Command& c) {
        float amount = static_cast<float>(c.number("amount"));
        onPlayer(run, "Heal", [&](shooter::PlayerVitals& p) { p.Heal(amount); });
    });
    table.add("hp", [](RunContext&, const Command& c) {
        player().SetHitPoints(static_cast<float>(c.number("value")));
    });
    table.add("aim", [](RunContext&, const Command& c) {
        using Lock = shooter::PlayerInput::AimLock;
        const std::string& kind = c.word("kind");
        Lock lock = kind == "enemy"   ? Lock::Enemy
                    : kind == "metal" ? Lock::Metal
                    : kind == "wall"  ? Lock::Wall
                                      : Lock::Sky;
        input().lockAim(lock);
    });
    table.add("hold grenade", [](RunContext&, const Command&) { input().state.grenade = true; });
    table.add("release grenade",
              [](RunContext&, const Command&) { input().state.grenade = false; });
    table.add("look", [](RunContext&, const Command& c) { look(c); });
    table.add("scope", [](RunContext&, const Command& c) { input().state.zoom = c.flag("on"); });
    table.add("zoom", [](RunContext& run, const Command& c) {
        scope(run.engine()).setZoomStep(static_cast<int>(c.number("step")));
    });
    // Once, at where the object is now: the look of the next frame turns the view there.
    table.add("aim-at", [](RunContext& run, const Command& c) {
        engine::Vec3 at = run.resolve(c.word("ref"))->position();
        input().lockAim(shooter::PlayerInput::AimLock::Free);
        input().lookAt(at);
    });
    table.add("trigger",
              [](RunContext&, const Command& c) { input().state.fire = c.flag("hold"); });
    table.add("breath",
              [](RunContext&, const Command& c) { input().state.holdBreath = c.flag("hold"); });
    table.add("ai", [](RunContext&, const Command& c) {
        kit::PlaySettings::current().npcAttack = c.flag("on");
    });
    table.add("slowmo", [](RunContext&, const Command& c) {
        kit::PlaySettings::current().slowMotionChance = static_cast<float>(c.number("chance"));
    });
    table.add("killcam", [](RunContext& run, const Command& c) {
        session::KillCam& cam = killCamOf(run.app());
        cam.unsubscribe();
        if (c.flag("on")) cam.subscribe(run.engine().events());
    });
}

}  // namespace runner
