/*
 * Drives the shooter kit in a small KitWorld and checks what it reports to the level. A test sets
 * prefs and enemies through the constructor, then either works the input and lets time run with
 * frames() and seconds(), or applies damage directly to a hit zone. Results are read from the
 * journal, which keeps hook calls in order, from the link's counters and from the panels. Worlds
 * are built afresh for each case, because health, journal and time scale carry over within one.
 * The last tests cover NPC fire, collider refreshing and the exploding barrel.
 */
#include <gtest/gtest.h>

#include "KitTestWorld.h"
#include "kit/Physics.h"
#include "shooter/Explosive.h"
#include "state/PrefKeys.h"

namespace {

using kittest::KitWorld;
using Journal = std::vector<std::string>;

// Puts the shooter on the z axis so that a target at z = 30 is range units away along it: range 10
// gives z = 20. The distance matters only for head shots.
kit::DamageInfo playerHit(float amount, float range, bool explosion = false) {
    kit::DamageInfo hit;
    hit.amount = amount;
    hit.attackerPosition = {0, 1.7f, 30 - range};
    hit.fromPlayer = true;
    hit.explosion = explosion;
    return hit;
}

TEST(KitKillHook, ShotsThroughTheFirePathHurtThenKillInTheHookOrder) {
    KitWorld w;
    w.input().lockAim(shooter::PlayerInput::AimLock::Enemy);
    w.input().state.fire = true;
    // Fire is held over both frames, yet one shot leaves: the weapon's pace, not the frame rate,
    // limits it.
    w.frames(2);
    EXPECT_EQ(w.fires, 1);
    auto& enemy = w.enemy(0);
    // An enemy starts at 100 and this shot takes 60.
    EXPECT_FLOAT_EQ(enemy.hitPoints, 40);
    EXPECT_TRUE(enemy.Enemybar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(enemy.Enemybar->value(), 40);
    // A wound alone calls no hook.
    EXPECT_TRUE(w.journal.empty());

    w.seconds(1.0);  // the rifle's pace
    // The trigger was never released, so the second shot comes by itself and takes the remaining
    // 40.
    EXPECT_EQ(w.fires, 2);
    EXPECT_TRUE(enemy.dead());
    EXPECT_EQ(w.journal, (Journal{"killed_stiker", "AddEnemyScore"}));
    EXPECT_EQ(w.link->killed, 1);
    EXPECT_EQ(w.link->cash, 150);
    EXPECT_FALSE(enemy.Enemybar->gameObject().activeSelf());
    EXPECT_TRUE(w.enemies[0]->findChild("Marker")->activeSelf() == false);

    // The new gun shows 1.5 s after the death, not before; the dead take no more shots.
    w.input().state.fire = false;
    // The fatal shot fell somewhere in the second run above. For the gun to be still hidden after
    // 1.4 s more, it must have come in that second's last tenth; the next 0.15 s then passes the
    // 1.5 s mark.
    w.seconds(1.4);
    EXPECT_FALSE(enemy.EnemyNewGun->activeSelf());
    w.seconds(0.15);
    EXPECT_TRUE(enemy.EnemyNewGun->activeSelf());
    EXPECT_TRUE(enemy.EnemyNewGunParticalEffect->activeSelf());
    // Far more than lethal, on a dead enemy: a second score entry here would mean the death was
    // paid twice.
    w.zone(0, "body").ApplyDamage(playerHit(500, 10));
    EXPECT_EQ(w.count("AddEnemyScore"), 1);
}

// The count towards the target and the win are the level's (LevelKillRuleTest): the kit
// reports every death and which of them are counted.
TEST(KitKillHook, EveryDeathIsReportedAndOnlyFleshAsCounted) {
    KitWorld w({{{-4, 0, 30}}, {{-2, 0, 30}, "Drone"}, {{0, 0, 30}}, {{2, 0, 30}}, {{4, 0, 30}}},
               {{state::keys::Level, 0}});
    for (size_t i = 0; i < 5; ++i)
        w.zone(i, "body").ApplyDamage(playerHit(500, 10));
    EXPECT_EQ(w.count("AddEnemyScore"), 5);  // every death pays
    // Five deaths less the drone: only enemies tagged Flesh count as killed.
    EXPECT_EQ(w.link->killed, 4);
    EXPECT_TRUE(w.enemies[1]->findChild("Marker")->activeSelf());  // the drone stays marked
}

TEST(KitHeadShot, CountsOnlyCloseLethalPlayerHeadHitsThatAreNoExplosion) {
    // Expected health follows from 100 hit points and a fourfold head multiplier for the player:
    // 30 x 4 leaves -20, 20 x 4 leaves 20. An explosion is multiplied too but is no head shot. The
    // range limit is strict: 14.9 counts, 15 does not.
    struct Case {
        const char* what;
        float amount, range;
        bool explosion, fromPlayer;
        int headShots;
        float hpLeft;
    } cases[] = {
        {"close lethal", 30, 10, false, true, 1, -20},
        {"just inside", 30, 14.9f, false, true, 1, -20},
        {"from 15", 30, 15, false, true, 0, -20},
        {"explosion", 30, 5, true, true, 0, -20},
        {"not lethal", 20, 5, false, true, 0, 20},
        {"by an npc", 30, 5, false, false, 0, 70},  // no multiplier either
    };
    for (const Case& c : cases) {
        KitWorld w;
        kit::DamageInfo hit = playerHit(c.amount, c.range, c.explosion);
        // Overrides the helper, which marks every hit as the player's.
        hit.fromPlayer = c.fromPlayer;
        w.zone(0, "head").ApplyDamage(hit);
        EXPECT_EQ(w.count("HeadShotCountScore"), c.headShots) << c.what;
        EXPECT_EQ(w.count("HShotSound"), c.headShots) << c.what;
        EXPECT_FLOAT_EQ(w.enemy(0).hitPoints, c.hpLeft) << c.what;
        if (c.headShots) {
            // The kill hook ran first, then the head shot, in this order.
            EXPECT_EQ(w.journal, (Journal{"killed_stiker", "AddEnemyScore", "HeadShotCountScore",
                                          "HShotSound"}));
            EXPECT_TRUE(w.zone(0, "head").headShotMarked);
        }
    }
}

TEST(KitPlayerDeath, ExactlyOneHitPointStartsTheLossWithoutDeath) {
    KitWorld w;
    w.vitals().SetHitPoints(100);
    // 100 - 99 leaves exactly 1, the value at which the loss starts while the player still lives.
    w.vitals().Damage(99);
    EXPECT_EQ(w.journal, (Journal{"Lose", "LosePanelStarsDelay"}));
    EXPECT_FALSE(w.vitals().dead());
    EXPECT_FALSE(w.overlay->activeSelf());
    // At exactly 1 the player still takes damage: the loss starts again and death follows.
    w.vitals().Damage(0.5f);
    EXPECT_EQ(w.count("Lose"), 2);
    EXPECT_TRUE(w.vitals().dead());
    w.vitals().Damage(50);  // the dying are not hurt again
    // The 50 points are ignored: health stays where the fatal hit left it.
    EXPECT_FLOAT_EQ(w.vitals().hitPoints, 0.5f);
}

TEST(KitPlayerDeath, TheFadeCallsLoseAgainAndAFreezeStopsIt) {
    KitWorld w;
    w.vitals().buyhealthbool = true;  // no panel: this is about the fade
    // More than the 250 the player starts with, so one hit kills.
    w.vitals().Damage(300);
    EXPECT_EQ(w.count("Lose"), 1);
    EXPECT_TRUE(w.overlay->activeSelf());
    w.seconds(1.0);
    EXPECT_EQ(w.count("Lose"), 1);
    // The second Lose falls between 1.0 and 1.25 s after death, as the checks on either side of
    // this step show.
    w.seconds(0.25);
    EXPECT_EQ(w.journal, (Journal{"Lose", "LosePanelStarsDelay", "Lose", "LosePanelStarsDelay"}));
    w.seconds(1.05);
    EXPECT_FALSE(w.overlay->activeSelf());  // hidden 1 s after the fade

    KitWorld frozen;
    frozen.vitals().Damage(300);  // a failed level offers no health: nothing freezes it
    EXPECT_FALSE(frozen.healthPanel->activeSelf());
    EXPECT_EQ(frozen.engine->timeScale(), 1);
    frozen.engine->setTimeScale(0);
    // With time scale 0 these three seconds do not advance the fade: no second Lose comes, and the
    // overlay stays fully transparent although it was switched on by the death.
    frozen.seconds(3);
    EXPECT_EQ(frozen.count("Lose"), 1);
    EXPECT_FLOAT_EQ(frozen.overlay->GetComponent<engine::Image>()->colour.a, 0);
}

TEST(KitHealthAlert, ColoursAndLowHealthFollowTheThresholds) {
    // Each row goes from a starting health by one hit to the value in its remark. The text turns
    // yellow at 250 and red at 60, and the low-health sign appears at 90 but not at 91. Once the
    // panel has been closed, 60 stays yellow and brings no new offer.
    struct Case {
        float from, damage;
        bool panelClosed;
        std::string colour;
        bool low, panel;
    } cases[] = {
        {300, 10, false, "#ffffff", false, false},   // 290: normal colour
        {300, 50, false, "#ffff00", false, false},   // 250: yellow, low hidden
        {300, 209, false, "#ffff00", false, false},  // 91
        {300, 210, false, "#ffff00", true, false},   // 90
        {300, 240, false, "#ff0000", true, true},    // 60: the offer
        {300, 240, true, "#ffff00", true, false},    // 60 after the panel was closed
    };
    for (const Case& c : cases) {
        KitWorld w;
        w.vitals().SetHitPoints(c.from);
        // Set before the damage, since the hit itself decides whether the panel opens.
        w.vitals().buyhealthbool = c.panelClosed;
        w.vitals().Damage(c.damage);
        EXPECT_EQ(w.vitals().healthText->colour.hex(), c.colour) << c.from - c.damage;
        EXPECT_EQ(w.lowHealth->activeSelf(), c.low) << c.from - c.damage;
        EXPECT_EQ(w.healthPanel->activeSelf(), c.panel) << c.from - c.damage;
        // An open offer freezes the game; in the other rows time runs on.
        EXPECT_EQ(w.engine->timeScale(), c.panel ? 0 : 1);
    }
}

TEST(KitHealthOffer, BuyingAtFiveHundredRefillsBeyondTheMaximumOnce) {
    // One short of the price and exactly the price.
    for (int32_t cash : {499, 500}) {
        KitWorld w({{{0, 0, 30}}}, {{state::keys::Cash, cash}});
        // Cash lives both in the prefs and in the link, so both start from the same sum; a
        // purchase must lower both.
        w.link->cash = cash;
        w.vitals().Damage(195);  // 55 left: the panel opens
        w.vitals().Regenertae();
        if (cash < 500) {
            EXPECT_TRUE(w.link->notEnoughHealth);
            EXPECT_TRUE(w.healthPanel->activeSelf());
            EXPECT_EQ(w.engine->timeScale(), 0);
            EXPECT_EQ(w.engine->prefs().GetInt(state::keys::Cash), 499);
            // The refused purchase changes nothing and leaves the offer open; what follows
            // concerns the paid one.
            continue;
        }
        EXPECT_EQ(w.engine->prefs().GetInt(state::keys::Cash), 0);
        EXPECT_EQ(w.link->cash, 0);
        EXPECT_FALSE(w.healthPanel->activeSelf());
        EXPECT_TRUE(w.vitals().buyhealthbool);
        // Buying only raises a static flag, shared by all players. The next frame adds the health
        // and clears it, so hit points must be read after that frame: 55 + 250 = 305, above the
        // usual maximum.
        EXPECT_TRUE(shooter::PlayerVitals::refill);
        w.frames(1);
        EXPECT_FLOAT_EQ(w.vitals().hitPoints, 305);
        EXPECT_FALSE(shooter::PlayerVitals::refill);
        // The panel stays closed for the rest of the level.
        w.vitals().Damage(260);
        // 305 - 260 leaves 45, low enough for the offer, which the closed-panel flag holds back;
        // the low-health sign still shows.
        EXPECT_FALSE(w.healthPanel->activeSelf());
        EXPECT_TRUE(w.lowHealth->activeSelf());
    }
}

TEST(KitHeal, CapsAtTheMaximumAndDoesNothingBelowOne) {
    KitWorld w;
    w.vitals().SetHitPoints(200);
    // 200 + 100 would be 300; healing stops at 250, unlike the bought refill.
    w.vitals().Heal(100);
    EXPECT_FLOAT_EQ(w.vitals().hitPoints, 250);
    w.vitals().SetHitPoints(0.5f);
    w.vitals().Heal(100);
    // Below 1 the loss is already under way, so healing must not bring the player back.
    EXPECT_FLOAT_EQ(w.vitals().hitPoints, 0.5f);
}

TEST(KitAutoFire, FiresAtEnemiesAndMetalOnlyWhileOn) {
    using Lock = shooter::PlayerInput::AimLock;
    struct Case {
        Lock aim;
        bool on;
        bool fires;
        bool logged;
    } cases[] = {
        {Lock::Enemy, true, true, true},    {Lock::Metal, true, true, false},
        {Lock::Wall, true, false, false},   {Lock::Sky, true, false, false},
        {Lock::Enemy, false, false, false}, {Lock::Metal, false, false, false},
    };
    for (const Case& c : cases) {
        KitWorld w;
        w.link->autofireOn = c.on;
        // The fire button is not touched in this test: any shot comes from auto fire and depends
        // on what the aim rests on.
        w.input().lockAim(c.aim);
        w.frames(3);
        EXPECT_EQ(w.fires > 0, c.fires) << static_cast<int>(c.aim) << c.on;
        // Metal is shot at as well, but only an enemy target writes the log line.
        bool logged = std::count(w.logLines.begin(), w.logLines.end(), "auto fire") > 0;
        EXPECT_EQ(logged, c.logged) << static_cast<int>(c.aim) << c.on;
    }
}

TEST(KitStartingGun, TheEquippedStoreGunElsePositionZero) {
    // Positions 0 to 13 can be held at the start. 14 falls back to 0 silently, while 99 and -4
    // fall back with a warning because the rack has no such position.
    struct Case {
        int32_t weapon;
        int32_t want;
        bool warned;
    } cases[] = {{0, 0, false},  {3, 3, false}, {13, 13, false},
                 {14, 0, false}, {99, 0, true}, {-4, 0, true}};
    for (const Case& c : cases) {
        KitWorld w({{{0, 0, 30}}}, {{state::keys::Weapon, c.weapon}});
        // The stored number is kept as it was read, even when it cannot be used; only
        // currentWeapon is corrected.
        EXPECT_EQ(w.rack().firstWeapon, c.weapon);
        EXPECT_EQ(w.rack().currentWeapon, c.want) << c.weapon;
        EXPECT_TRUE(w.weapons[static_cast<size_t>(c.want)]->activeSelf());
        // Store guns sit at positions 3 to 13, and only the equipped one is owned. With weapon 0
        // or an unusable number, none is.
        for (int i = 3; i <= 13; ++i)
            EXPECT_EQ(w.rack().unitAt(i)->haveWeapon, i == c.weapon) << c.weapon << " " << i;
        EXPECT_EQ(std::count(w.logLines.begin(), w.logLines.end(), std::to_string(c.weapon)), 1);
        bool warned = std::any_of(w.logLines.begin(), w.logLines.end(), [](const std::string& l) {
            return l.find("not a position") != std::string::npos;
        });
        EXPECT_EQ(warned, c.warned) << c.weapon;
        // The shared instance must follow the weapon actually chosen, as other code can reach the
        // current gun through it.
        EXPECT_EQ(shooter::WeaponUnit::instance.lock().get(), w.rack().current());
    }
}

TEST(KitGrenadeOffer, OpensOnlyWithNoGrenadeLeftAndTheButtonHeld) {
    KitWorld w({{{0, 0, 30}}}, {{state::keys::Cash, 500}});
    w.link->cash = 500;
    w.input().state.grenade = true;  // with grenades left: a throw, not the offer
    w.frames(1);
    EXPECT_TRUE(w.rack().grenadePulling());
    w.input().state.grenade = false;
    w.frames(1);
    // Holding the button only pulls; the count is read after the release, and one grenade is left,
    // so no offer opens.
    EXPECT_EQ(w.rack().grenadeUnit()->ammo, 1);
    EXPECT_FALSE(w.grenadePanel->activeSelf());
    // Emptied by hand, so that the next press finds nothing to throw.
    w.rack().grenadeUnit()->ammo = 0;
    w.seconds(1);
    w.input().state.grenade = true;
    w.frames(1);
    EXPECT_TRUE(w.grenadePanel->activeSelf());
    EXPECT_TRUE(w.link->cashCover);
    EXPECT_EQ(w.engine->timeScale(), 0);
    w.input().state.grenade = false;
    // 500 buys one grenade: cash goes to 0, ammo from 0 to 1, and closing the panel lets time run
    // again.
    w.rack().BuyGernadesForPlayer();
    EXPECT_EQ(w.rack().grenadeUnit()->ammo, 1);
    EXPECT_EQ(w.engine->prefs().GetInt(state::keys::Cash), 0);
    EXPECT_EQ(w.link->cash, 0);
    EXPECT_FALSE(w.grenadePanel->activeSelf());
    EXPECT_EQ(w.engine->timeScale(), 1);
    w.rack().BuyGernadesForPlayer();  // no cash left: the notice, nothing bought
    EXPECT_TRUE(w.link->notEnough);
    EXPECT_EQ(w.rack().grenadeUnit()->ammo, 1);
}

TEST(KitGrenade, TheBlastKillsAsAnExplosionWithoutAHeadShot) {
    KitWorld w(std::vector<kittest::EnemySpec>{{{0, 0, 12}}});
    w.input().lookAt({0, 0, 12});
    w.frames(1);
    // Throws directly, without the button, so aiming by lookAt() has to come first, with a frame
    // to take it up.
    w.rack().ThrowGrenade();
    w.seconds(3);
    EXPECT_TRUE(w.enemy(0).dead());
    EXPECT_EQ(w.count("AddEnemyScore"), 1);
    EXPECT_EQ(w.count("HeadShotCountScore"), 0);
}

TEST(KitNpc, StandsStillUntilAllowedThenFightsFairly) {
    KitWorld w(std::vector<kittest::EnemySpec>{{{-3, 0, 40}}, {{3, 0, 60}}});
    // Attacking is off until it is allowed below: five seconds in view of two gunmen cost nothing.
    w.seconds(5);
    EXPECT_FLOAT_EQ(w.vitals().hitPoints, 250);
    kit::PlaySettings::current().npcAttack = true;
    // Without this, falling to 60 would open the panel and stop time, and the rest of the 20 s
    // would not be played.
    w.vitals().buyhealthbool = true;  // keep playing through the low-health offer
    w.seconds(20);
    float after20 = w.vitals().hitPoints;
    // Two gunmen for 20 s hurt, but do not kill.
    EXPECT_LT(after20, 250);
    EXPECT_GT(after20, 60);
}

// Counts the colliders that physics currently holds, on this object and all below it; a negative
// slot marks one that is not registered.
size_t liveCollidersBelow(const engine::GameObject& object) {
    size_t n = 0;
    for (const auto& c : object.components())
        if (auto* collider = dynamic_cast<kit::Collider*>(c.get())) n += collider->slot >= 0;
    for (const auto& child : object.children())
        n += liveCollidersBelow(*child);
    return n;
}

// An NPC that turns to face the player has its own colliders worked out again, not the
// world's: frame by frame, the shapes refreshed are the colliders of the NPCs that turned.
TEST(KitNpc, ATurningNpcRefreshesOnlyItsOwnColliders) {
    KitWorld w(std::vector<kittest::EnemySpec>{{{-20, 0, 30}}, {{20, 0, 30}}, {{0, 0, 80}}});
    kit::PlaySettings::current().npcAttack = true;
    // The player must last the whole run: a death or an offer would stop or change what the NPCs
    // do.
    w.vitals().invulnerable = true;
    kit::RayHit hit;
    // The ray has mask 0 and can hit nothing. It is cast because pending shapes are worked out at
    // a cast, and the counter is current only afterwards.
    auto flush = [&] { kit::Physics::Raycast({0, 100, 0}, {0, 1, 0}, 1, 0, hit); };
    w.seconds(1);
    // Clears the work left from building the world, so the first measured frame starts from
    // nothing pending.
    flush();
    size_t turns = 0;
    for (int frame = 0; frame < 120; ++frame) {
        std::vector<engine::Quat> facing;
        for (const auto& enemy : w.enemies)
            facing.push_back(enemy->localRotation);
        // The player walks to and fro, so the NPCs keep turning after it, now and then.
        w.player->localPosition.x = frame % 40 < 20 ? 4.0f : -4.0f;
        // The counter only ever grows, so a frame's work is the difference between two readings.
        uint64_t before = kit::Physics::shapesRefreshed();
        w.frames(1);
        flush();
        size_t moved = 0;
        for (size_t i = 0; i < w.enemies.size(); ++i) {
            const engine::Quat& now = w.enemies[i]->localRotation;
            // Exact comparison on purpose: the slightest turn moves the colliders and must be
            // matched by a refresh.
            bool turned = now.w != facing[i].w || now.x != facing[i].x || now.y != facing[i].y ||
                          now.z != facing[i].z;
            if (turned) moved += liveCollidersBelow(*w.enemies[i]);
            turns += turned;
        }
        // An equality, so it fails both when a turned NPC keeps stale shapes and when one that
        // stood still is refreshed needlessly.
        ASSERT_EQ(kit::Physics::shapesRefreshed() - before, moved) << "frame " << frame;
    }
    // Guards against an empty success: with no turns, every frame would compare 0 with 0.
    EXPECT_GT(turns, 0u);                                        // the NPCs did turn
    EXPECT_GT(kit::Physics::liveCount(), 2 * w.enemies.size());  // there is more to the world
}

}  // namespace

namespace {

TEST(KitExplosive, AShotBarrelBlowsUpOnceAndHurtsWhatStandsNear) {
    KitWorld w(std::vector<kittest::EnemySpec>{{{0, 0, 30}}, {{0, 0, 60}}});
    auto barrel = w.engine->instantiate("Barrel");
    barrel->layer = kit::layers::Explosive;
    // 1.5 units beside the first enemy and 30 short of the second.
    barrel->localPosition = {1.5f, 0.5f, 30};
    barrel->addComponent<kit::BoxCollider>();
    auto explosive = barrel->addComponent<shooter::Explosive>();
    kit::DamageInfo shot;
    shot.amount = 10;
    shot.fromPlayer = true;
    explosive->ApplyDamage(shot);
    // One shot of 10 is not enough; the second sets it off.
    EXPECT_FALSE(explosive->exploded());
    explosive->ApplyDamage(shot);
    EXPECT_TRUE(explosive->exploded());
    EXPECT_TRUE(w.enemy(0).dead());   // beside it
    EXPECT_FALSE(w.enemy(1).dead());  // 30 units off
    // The blast pays once for the one enemy it kills, and being an explosion it makes no head
    // shot.
    EXPECT_EQ(w.count("AddEnemyScore"), 1);
    EXPECT_EQ(w.count("HeadShotCountScore"), 0);
    explosive->ApplyDamage(shot);  // what is left does not blow up again
    EXPECT_EQ(w.count("AddEnemyScore"), 1);
}

}  // namespace
