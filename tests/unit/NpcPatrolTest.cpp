#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "kit/PlaySettings.h"
#include "level/LevelTables.h"
#include "shooter/HitZone.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcPatrol.h"
#include "shooter/PlayerVitals.h"

// Enemies walk their beats and hide behind their cover only while NPCs fight; their hit
// zones go where their bodies go.

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr double kFrameLength = 1.0 / 60;
constexpr int kLevel = 6;  // the desert: beats on the ground and on roofs, cover in front of some

struct Fighting {
    bool was = kit::PlaySettings::current().npcAttack;
    explicit Fighting(bool on) { kit::PlaySettings::current().npcAttack = on; }
    ~Fighting() { kit::PlaySettings::current().npcAttack = was; }
};

struct Placed {
    std::shared_ptr<GameObject> enemy;
    Vec3 position, head, body, bodyScale;
};

std::vector<Placed> enemiesOf(scenetest::LevelScene& world) {
    std::vector<Placed> out;
    for (const auto& enemy : world.gm().enemyGroups[kLevel]->children()) {
        if (!enemy->GetComponent<shooter::NpcPatrol>()) continue;
        out.push_back({enemy, enemy->position(), enemy->findChild("head")->position(),
                       enemy->findChild("body")->position(), enemy->findChild("body")->localScale});
    }
    return out;
}

void run(scenetest::LevelScene& world, double seconds) {
    for (double t = 0; t < seconds; t += kFrameLength)
        world.engine.frame(kFrameLength);
}

// The player out of the fight, so that no enemy is alerted by seeing him.
void unseen() {
    shooter::PlayerVitals::instance->gameObject().SetActive(false);
}

bool sameSpot(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

TEST(NpcPatrol, StandingEnemiesStayExactlyWhereTheSceneputsThem) {
    Fighting standing(false);
    scenetest::LevelScene world(kLevel);
    auto placed = enemiesOf(world);
    ASSERT_FALSE(placed.empty());
    for (auto& p : placed)
        p.enemy->GetComponentInChildren<shooter::NpcBehaviour>()->Alert();
    run(world, 8);
    for (const auto& p : placed) {
        SCOPED_TRACE(p.enemy->path());
        EXPECT_TRUE(sameSpot(p.enemy->position(), p.position));
        EXPECT_TRUE(sameSpot(p.enemy->findChild("head")->position(), p.head));
        EXPECT_TRUE(sameSpot(p.enemy->findChild("body")->position(), p.body));
    }
}

TEST(NpcPatrol, FightersWalkTheirBeatsThenHideBehindTheirCover) {
    Fighting fighting(true);
    scenetest::LevelScene world(kLevel);
    unseen();
    auto placed = enemiesOf(world);
    int walked = 0, hidden = 0;
    run(world, 2);
    for (const auto& p : placed) {
        const auto& legs = *p.enemy->GetComponent<shooter::NpcPatrol>();
        Vec3 beat{legs.beat[0], legs.beat[1], legs.beat[2]};
        Vec3 went = p.enemy->position() - p.position;
        if (beat.length() == 0) {
            EXPECT_TRUE(sameSpot(p.enemy->position(), p.position)) << p.enemy->path();
            continue;
        }
        // Along its beat, never off it, and on the level of where it stood.
        EXPECT_GT(went.length(), 1.0f) << p.enemy->path();
        EXPECT_NEAR(went.dot(beat.normalized()), went.length(), 1e-3f) << p.enemy->path();
        EXPECT_FLOAT_EQ(p.enemy->position().y, p.position.y);
        ++walked;
    }
    EXPECT_GT(walked, 3);

    // Alerted, every enemy goes back to its post; those with cover crouch there.
    for (const auto& p : placed)
        p.enemy->GetComponentInChildren<shooter::NpcBehaviour>()->Alert();
    run(world, 6);
    for (const auto& p : placed) {
        SCOPED_TRACE(p.enemy->path());
        const auto& legs = *p.enemy->GetComponent<shooter::NpcPatrol>();
        Vec3 at = p.enemy->position();
        EXPECT_NEAR((at - p.position).length(), 0.0f, 1e-3f);
        float drop = legs.cover ? shooter::NpcPatrol::kCrouchDrop : 0.0f;
        EXPECT_FLOAT_EQ(legs.crouchDrop(), drop);
        if (legs.cover) ++hidden;
        // The head goes down by the crouch; the body's box keeps its foot on the ground
        // and brings its top down as far.
        EXPECT_NEAR(p.enemy->findChild("head")->position().y, p.head.y - drop, 1e-3f);
        auto body = p.enemy->findChild("body");
        float height = p.bodyScale.y;
        EXPECT_NEAR(body->position().y - body->localScale.y / 2, p.body.y - height / 2, 1e-3f);
        EXPECT_NEAR(body->position().y + body->localScale.y / 2, p.body.y + height / 2 - drop,
                    1e-3f);
    }
    EXPECT_GT(hidden, 0);
}

TEST(NpcPatrol, AShotMeetsTheHeadWhereTheCrouchTookIt) {
    Fighting fighting(true);
    scenetest::LevelScene world(kLevel);
    unseen();
    auto placed = enemiesOf(world);
    const Placed* crouching = nullptr;
    for (const auto& p : placed) {
        p.enemy->GetComponentInChildren<shooter::NpcBehaviour>()->Alert();
        if (p.enemy->GetComponent<shooter::NpcPatrol>()->cover && !crouching) crouching = &p;
    }
    ASSERT_TRUE(crouching);
    run(world, 3);
    // From the front, level with where the head stood and where it is now.
    Vec3 facing = crouching->enemy->forward();
    auto shoot = [&](const Vec3& at) {
        kit::RayHit hit;
        Vec3 from = at + facing * 3.0f;
        if (!kit::Physics::Raycast(from, facing * -1.0f, 3.0f, kit::layers::PlayerRayMask, hit))
            return std::string("nothing");
        auto* zone = hit.object->GetComponent<shooter::HitZone>();
        return zone ? std::string(zone->isHead() ? "head" : "body") : hit.object->name;
    };
    EXPECT_EQ(shoot(crouching->head), "nothing");
    EXPECT_EQ(shoot(crouching->head - Vec3{0, shooter::NpcPatrol::kCrouchDrop, 0}), "head");
}

}  // namespace
