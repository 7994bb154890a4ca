#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "session/GameClasses.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "kit/Collider.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "kit/PlaySettings.h"
#include "level/GameManager.h"
#include "level/LevelTables.h"
#include "services/AllAdsSettings.h"
#include "shooter/HitZone.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/PlayerVitals.h"
#include "state/PrefKeys.h"

// Every level's place is built round its spot without hiding what the player must see:
// the centre of every enemy's body and head (reinforcements too, as the scene places
// them), the nearest "Metal" object, the nearest plain wall and the open sky.

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

using PlacedLevel = scenetest::LevelScene;

// What a ray from the eye towards a point meets first, if anything.
const GameObject* firstMet(const Vec3& eye, const Vec3& point) {
    Vec3 to = point - eye;
    kit::RayHit hit;
    if (!kit::Physics::Raycast(eye, to.normalized(), to.length() + 0.5f, kit::layers::PlayerRayMask,
                               hit))
        return nullptr;
    return hit.object;
}

const GameObject* enemyOf(const GameObject* zone) {
    return zone ? zone->parent() : nullptr;
}

struct Nearest {
    const kit::Collider* collider = nullptr;
    float distance = 1e9f;
};

TEST(PlaceSightLines, EveryEnemyMetalWallAndTheSkyInPlainViewOfTheSpot) {
    for (int i = 0; i < level::kLevelCount; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        PlacedLevel world(i);
        auto& gm = world.gm();
        // Reinforcements come later in play; here they all stand at once.
        std::vector<std::shared_ptr<GameObject>> enemies;
        for (const auto& enemy : gm.enemyGroups[i]->children())
            enemies.push_back(enemy);
        for (int k = 0; k < level::kReinforcements[i].enemyCount(); ++k) {
            auto enemy = gm.reinforcements[level::reinforcementOffset(i) + k].lock();
            ASSERT_TRUE(enemy);
            enemy->SetActive(true);
            enemies.push_back(enemy);
        }
        const auto& spot = level::kPlayerSpots[i];
        Vec3 rig = spot.moves ? spot.position : gm.PlayerOne->position();
        Vec3 eye = rig + Vec3{0, gm.PlayerOne->findChild("Camera")->localPosition.y, 0};

        for (const auto& enemy : enemies) {
            for (const char* part : {"body", "head"}) {
                auto zone = enemy->findChild(part);
                if (!zone) continue;  // the drone has no head
                EXPECT_EQ(enemyOf(firstMet(eye, zone->position())), enemy.get())
                    << enemy->path() << " " << part << " is hidden from the spot";
            }
        }

        // The nearest of each kind, as the runner's aim finds it.
        std::vector<kit::Collider*> all;
        kit::Physics::OverlapSphere(eye, 1e6f, kit::layers::Everything, all);
        kit::RayHit down;
        ASSERT_TRUE(kit::Physics::Raycast(eye, {0, -1, 0}, 10, kit::layers::bit(0), down));
        Nearest metal, wall;
        for (const kit::Collider* c : all) {
            const GameObject& o = c->gameObject();
            if (o.layer != 0 || c == down.collider) continue;
            Nearest& kind = o.tag == "Metal" ? metal : wall;
            if (!o.tag.empty() && o.tag != "Metal") continue;
            float d = (kit::Physics::WorldCenter(*c) - eye).length();
            if (d < kind.distance) kind = {c, d};
        }
        for (const Nearest* n : {&metal, &wall}) {
            ASSERT_TRUE(n->collider);
            const GameObject& target = n->collider->gameObject();
            EXPECT_EQ(firstMet(eye, kit::Physics::WorldCenter(*n->collider)), &target)
                << target.path() << " is hidden from the spot";
        }
        kit::RayHit up;
        EXPECT_FALSE(kit::Physics::Raycast(eye, {0, 1, 0}, shooter::PlayerVitals::kAimRayLength,
                                           kit::layers::PlayerRayMask, up))
            << "something hangs over the spot: " << (up.object ? up.object->path() : "");
    }
}

// While NPCs fight an enemy walks its beat and, alerted, crouches behind its cover: at
// the far end of every beat and in every crouch its body and head stay in plain view too.
TEST(PlaceSightLines, WhereEnemiesWalkAndCrouchTheyStayInPlainView) {
    bool fought = kit::PlaySettings::current().npcAttack;
    kit::PlaySettings::current().npcAttack = true;
    constexpr double kFrame = 1.0 / 30;
    for (int i = 0; i < level::kLevelCount; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        PlacedLevel world(i);
        auto& gm = world.gm();
        // Out of the enemies' sight, so that they walk until told otherwise.
        shooter::PlayerVitals::instance->gameObject().SetActive(false);
        std::vector<std::shared_ptr<GameObject>> enemies;
        for (const auto& enemy : gm.enemyGroups[i]->children())
            enemies.push_back(enemy);
        for (int k = 0; k < level::kReinforcements[i].enemyCount(); ++k) {
            auto enemy = gm.reinforcements[level::reinforcementOffset(i) + k].lock();
            enemy->SetActive(true);
            enemies.push_back(enemy);
        }
        const auto& spot = level::kPlayerSpots[i];
        Vec3 rig = spot.moves ? spot.position : gm.PlayerOne->position();
        Vec3 eye = rig + Vec3{0, gm.PlayerOne->findChild("Camera")->localPosition.y, 0};
        auto inView = [&](const char* when) {
            for (const auto& enemy : enemies)
                for (const char* part : {"body", "head"}) {
                    auto zone = enemy->findChild(part);
                    if (!zone) continue;
                    EXPECT_EQ(enemyOf(firstMet(eye, zone->position())), enemy.get())
                        << enemy->path() << " " << part << " is hidden from the spot " << when;
                }
        };
        // The longest beat is walked in under three seconds; then a pause at its end.
        for (double t = 0; t < 3.0; t += kFrame)
            world.engine.frame(kFrame);
        inView("at the end of its beat");
        for (const auto& enemy : enemies)
            if (auto* mind = enemy->GetComponentInChildren<shooter::NpcBehaviour>()) mind->Alert();
        for (double t = 0; t < 4.0; t += kFrame)
            world.engine.frame(kFrame);
        inView("back at its post, crouching behind its cover");
    }
    kit::PlaySettings::current().npcAttack = fought;
}

}  // namespace
