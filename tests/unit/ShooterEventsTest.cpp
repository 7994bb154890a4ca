/*
 * Plays short scenes in a KitWorld and checks which events the shooter posts, in what order and
 * with what values. A Listener subscribes to the world's event channel and turns each event into a
 * line of text, so a whole exchange is compared as one list. Each test makes the world first, then
 * the listener, then gives input or damage and runs frames before it reads the journal. Events
 * with positions or directions are also kept whole, for checks that text would make clumsy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "KitTestWorld.h"
#include "engine/AudioSource.h"
#include "engine/MeshShape.h"
#include "shooter/Explosive.h"
#include "shooter/ShooterEvents.h"

namespace {

using kittest::KitWorld;
using Journal = std::vector<std::string>;
using shooter::HitPart;
using shooter::Surface;
using Aim = shooter::PlayerInput::AimLock;

const char* partName(HitPart part) {
    return part == HitPart::Head ? "head" : part == HitPart::Body ? "body" : "none";
}

const char* surfaceName(Surface surface) {
    switch (surface) {
        case Surface::Flesh:
            return "flesh";
        case Surface::Metal:
            return "metal";
        case Surface::Wall:
            return "wall";
        case Surface::Explosive:
            return "explosive";
        default:
            return "other";
    }
}

// Everything the shooter posts, written down as it is delivered.
struct Listener {
    // One line per event in order of delivery. Tests clear it between steps so that each
    // comparison covers one step only.
    Journal heard;
    std::vector<shooter::ShotHit> hits;
    std::vector<shooter::PlayerHurt> hurts;
    std::vector<shooter::Explosion> blasts;
    // Declared last and so destroyed first, while the vectors the handlers write to still exist.
    std::vector<engine::Subscription> subscriptions;

    // The handlers hold this, so a listener has to stay where it was made: a copy's subscriptions
    // would still write to the first one.
    explicit Listener(engine::EventChannel& events) {
        using namespace shooter;
        on<ShotFired>(events, [](const ShotFired& e) { return fmt::format("shot {}", e.weapon); });
        on<ShotHit>(events, [this](const ShotHit& e) {
            hits.push_back(e);
            return fmt::format("hit {} {}", partName(e.part), surfaceName(e.surface));
        });
        on<EnemyDamaged>(events, [](const EnemyDamaged& e) {
            return fmt::format("damaged {} left {}{}", e.amount, e.hitPointsLeft,
                               e.killed ? " killed" : "");
        });
        on<EnemyKilled>(events, [](const EnemyKilled& e) {
            return fmt::format("killed{}{}{}", e.fromPlayer ? " by the player" : "",
                               e.explosion ? " by explosion" : "", e.counted ? " counted" : "");
        });
        on<Explosion>(events, [this](const Explosion& e) {
            blasts.push_back(e);
            return fmt::format("explosion {}", e.radius);
        });
        on<ReloadStarted>(events, [](const ReloadStarted& e) {
            return fmt::format("reload {} for {}", e.weapon, e.seconds);
        });
        on<ReloadFinished>(events, [](const ReloadFinished& e) {
            return fmt::format("reloaded {} to {}", e.weapon, e.ammo);
        });
        on<WeaponChanged>(events, [](const WeaponChanged& e) {
            return fmt::format("weapon {} to {}", e.from, e.to);
        });
        on<PlayerHurt>(events, [this](const PlayerHurt& e) {
            hurts.push_back(e);
            return fmt::format("hurt {} left {}", e.amount, e.hitPointsLeft);
        });
    }

    // Subscribes to E and journals what describe returns. The describer is copied into the handler
    // because the parameter is gone once this call returns, long before an event arrives.
    template <class E, class Describe>
    void on(engine::EventChannel& events, Describe describe) {
        subscriptions.push_back(events.subscribe<E>(
            [this, describe](const E& event) { heard.push_back(describe(event)); }));
    }
};

TEST(ShooterEvents, AShotTellsOfItselfWhatItMetTheDamageAndTheKillInThatOrder) {
    KitWorld w;
    Listener listener(w.engine->events());
    w.input().lockAim(Aim::Enemy);
    w.input().state.fire = true;
    w.frames(2);
    // The enemy has 100 hit points, so a body hit of 60 leaves 40.
    EXPECT_EQ(listener.heard, (Journal{"shot 0", "hit body flesh", "damaged 60 left 40"}));
    ASSERT_EQ(listener.hits.size(), 1u);
    EXPECT_NEAR(listener.hits[0].point.z, 30, 1) << "where the enemy stands";
    // Nearly straight along z, from the player towards the enemy.
    EXPECT_GT(listener.hits[0].direction.z, 0.9f);

    listener.heard.clear();
    // The trigger is still held, so the second shot needs no new input. It takes 40 to -20: the
    // event reports what is left without stopping at zero. Exactly one shot is expected within
    // this second.
    w.seconds(1.0);
    EXPECT_EQ(listener.heard, (Journal{"shot 0", "hit body flesh", "damaged 60 left -20 killed",
                                       "killed by the player counted"}));
}

TEST(ShooterEvents, WhatAShotMeetsNamesItsSurface) {
    struct Case {
        Aim aim;
        Journal expected;
    };
    // Only a body has a part to name, so metal and wall give "none". A shot into the sky posts no
    // hit at all.
    const Case cases[] = {
        {Aim::Metal, {"shot 0", "hit none metal"}},
        {Aim::Wall, {"shot 0", "hit none wall"}},
        {Aim::Sky, {"shot 0"}},  // met nothing
    };
    for (const auto& c : cases) {
        // A new world for each aim, so the weapon and the journal start afresh.
        KitWorld w;
        Listener listener(w.engine->events());
        w.input().lockAim(c.aim);
        w.input().state.fire = true;
        w.frames(2);
        EXPECT_EQ(listener.heard, c.expected) << static_cast<int>(c.aim);
    }
}

TEST(ShooterEvents, ABarrelAndAGrenadeTellOfTheirBlastBeforeItsHarm) {
    // A single enemy, 1.5 to the side of the barrel and well within its blast of 7.
    KitWorld w(std::vector<kittest::EnemySpec>{{{0, 0, 12}}});
    Listener listener(w.engine->events());
    auto barrel = w.engine->instantiate("Barrel");
    barrel->layer = kit::layers::Explosive;
    barrel->localPosition = {1.5f, 0.5f, 12};
    barrel->addComponent<kit::BoxCollider>();
    auto explosive = barrel->addComponent<shooter::Explosive>();
    kit::DamageInfo shot;
    shot.amount = 25;
    // The credit has to travel from this shot through the explosion to the kill, which is why the
    // last line reads "by the player".
    shot.fromPlayer = true;
    explosive->ApplyDamage(shot);
    explosive->ApplyDamage(shot);  // what is left does not blow up again
    w.frames(1);
    ASSERT_FALSE(listener.heard.empty());
    // Only the two ends are fixed: the blast comes first and the kill last, whatever damage is
    // told between them.
    EXPECT_EQ(listener.heard.front(), "explosion 7");
    EXPECT_EQ(listener.heard.back(), "killed by the player by explosion counted");
    ASSERT_EQ(listener.blasts.size(), 1u);
    EXPECT_FLOAT_EQ(listener.blasts[0].centre.x, 1.5f);
    EXPECT_TRUE(listener.blasts[0].fromPlayer);

    KitWorld g(std::vector<kittest::EnemySpec>{{{0, 0, 12}}});
    Listener grenade(g.engine->events());
    g.input().lookAt({0, 0, 12});
    // The look is given a frame before the throw that depends on it.
    g.frames(1);
    g.rack().ThrowGrenade();
    g.seconds(3);
    ASSERT_EQ(grenade.blasts.size(), 1u);
    EXPECT_FLOAT_EQ(grenade.blasts[0].radius, 8);
    // The grenade may go off up to 6 away along z, which is still less than its radius of 8.
    EXPECT_NEAR(grenade.blasts[0].centre.z, 12, 6) << "it went off near where it was thrown";
    EXPECT_EQ(grenade.heard.back(), "killed by the player by explosion counted");
}

TEST(ShooterEvents, ThePlayersHurtSaysWhereTheBlowCameFrom) {
    struct Case {
        const char* name;
        bool attacker;
        engine::Vec3 attackerAt;
        engine::Vec3 blowTravels;
        engine::Vec3 towards;
    };
    // The direction to the source is level and of length one. A gunman at (10, 5, 0) gives (1, 0,
    // 0), his height dropped; a blow travelling (0, 0, 1) with no attacker is turned round to (0,
    // 0, -1). Straight down leaves nothing once levelled, and the answer is zero.
    const Case cases[] = {
        {"a gunman to the right, above", true, {10, 5, 0}, {-1, 0, 0}, {1, 0, 0}},
        {"a blow from behind, no one named", false, {}, {0, 0, 1}, {0, 0, -1}},
        {"a blow straight down", false, {}, {0, -1, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        KitWorld w;
        Listener listener(w.engine->events());
        kit::DamageInfo hit;
        hit.amount = 30;
        hit.direction = c.blowTravels;
        hit.attackerPosition = c.attackerAt;
        if (c.attacker) hit.attacker = w.enemies[0].get();
        w.vitals().ApplyDamage(hit);
        w.frames(1);
        ASSERT_EQ(listener.hurts.size(), 1u) << c.name;
        const auto& hurt = listener.hurts[0];
        EXPECT_FLOAT_EQ(hurt.amount, 30) << c.name;
        // The player starts with 250 hit points, and 250 - 30 = 220.
        EXPECT_FLOAT_EQ(hurt.hitPointsLeft, 220) << c.name;
        // A direction made by dividing by a zero length would be NaN, which fails these
        // comparisons as well.
        EXPECT_NEAR(hurt.towardsSource.x, c.towards.x, 1e-5) << c.name;
        EXPECT_NEAR(hurt.towardsSource.y, 0, 1e-5) << c.name;
        EXPECT_NEAR(hurt.towardsSource.z, c.towards.z, 1e-5) << c.name;
    }
}

TEST(ShooterEvents, OnlyAnActualLossOfHitPointsHurts) {
    KitWorld w;
    Listener listener(w.engine->events());
    w.vitals().Damage(10);
    w.vitals().invulnerable = true;
    w.vitals().Damage(10);
    // Switched off again so that the zero amount alone has to keep the last call silent.
    w.vitals().invulnerable = false;
    w.vitals().Damage(0);
    w.frames(1);
    EXPECT_EQ(listener.heard, (Journal{"hurt 10 left 240"}));
    ASSERT_EQ(listener.hurts.size(), 1u);
    // Damage() is given only an amount, so there is no direction to report and the vector stays
    // zero.
    EXPECT_EQ(listener.hurts[0].towardsSource.length(), 0) << "a blow from nowhere";
}

TEST(ShooterEvents, ReloadsAndWeaponChangesAreTold) {
    KitWorld w;
    Listener listener(w.engine->events());
    auto& gun = *w.weapons[0]->GetComponent<shooter::WeaponUnit>();
    // With one round left, the shot empties the gun and the reload starts without being asked for.
    gun.ammo = 1;
    w.input().lockAim(Aim::Wall);
    w.input().state.fire = true;
    w.frames(2);
    // Released before the reload ends, or a new shot would join the "reloaded" line expected
    // below.
    w.input().state.fire = false;
    // The expected time is formatted from the gun's own value, so tuning the weapon does not break
    // the test.
    EXPECT_EQ(listener.heard,
              (Journal{"shot 0", "hit none wall", fmt::format("reload 0 for {}", gun.reloadTime)}));
    listener.heard.clear();
    // A tenth of a second past the reload time, so that the end surely falls within these frames.
    w.seconds(gun.reloadTime + 0.1);
    EXPECT_EQ(listener.heard, (Journal{"reloaded 0 to 10"}));

    listener.heard.clear();
    // Choosing the weapon already held posts nothing, so two calls give one line.
    w.rack().SelectWeapon(17);
    w.rack().SelectWeapon(17);  // already in hand
    w.frames(1);
    EXPECT_EQ(listener.heard, (Journal{"weapon 0 to 17"}));
}

}  // namespace

// The using line inside hides shooter::Surface for this test: that one says what kind of thing was
// hit, while engine::Surface says what it is made of.
TEST(ShooterEvents, AShotIntoTheLevelTellsWhatItStruckIsMadeOfAndSoundsLikeIt) {
    using engine::Surface;
    struct Case {
        bool shape;  // the wall shows a shape, of that material
        Surface material;
        const char* clip;  // of the impact left where the shot struck
    };
    // A wall without a shape counts as Plain. Plain, concrete and brick share the ordinary clip,
    // and grass sounds like earth.
    const Case cases[] = {
        {false, Surface::Plain, "impact"},      {true, Surface::Concrete, "impact"},
        {true, Surface::Brick, "impact"},       {true, Surface::Sand, "impact_sand"},
        {true, Surface::Snow, "impact_snow"},   {true, Surface::Wood, "impact_wood"},
        {true, Surface::Grass, "impact_earth"}, {true, Surface::Metal, "impact_metal"},
    };
    for (const auto& c : cases) {
        KitWorld w;
        // The material is set before the shot, since both the event and the sound depend on it.
        if (c.shape) w.wall->addComponent<engine::MeshShape>()->surface = c.material;
        Listener listener(w.engine->events());
        w.input().lockAim(Aim::Wall);
        w.input().state.fire = true;
        w.frames(2);
        ASSERT_EQ(listener.hits.size(), 1u) << c.clip;
        EXPECT_EQ(listener.hits[0].material, c.material) << c.clip;
        std::vector<std::string> clips;
        for (const auto& impact : w.engine->componentsOf("ImpactEffect"))
            if (auto* source = impact->gameObject().GetComponent<engine::AudioSource>())
                clips.push_back(source->clip);
        // Comparing with a list of one also demands that the shot left exactly one impact with a
        // sound.
        EXPECT_EQ(clips, std::vector<std::string>{c.clip}) << static_cast<int>(c.material);
    }
}
