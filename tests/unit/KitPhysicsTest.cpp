/*
 * Checks ray casts, the upkeep of collider shapes, blast falloff and the cached world pose. The
 * fixture builds a scene of four shapes on one axis, and its tests name the shape a ray meets
 * first. Moving an object does not by itself inform physics: a mover calls markMoved(), and the
 * next cast works out the marked shapes, counted by shapesRefreshed(). The pose test compares a
 * memo that reuses the last chain of parents with a walk from scratch.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/Engine.h"
#include "kit/BoxCollider.h"
#include "kit/Explosion.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "kit/SphereCollider.h"
#include "kit/WorldPose.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Three shapes along +z: a sphere at 10 on layer 9, a box at 20 on layer 0, a turned and
// scaled box at 30; and a hidden sphere at 5.
class PhysicsWorld : public ::testing::Test {
protected:
    engine::Engine engine;
    // Filled when the scene builder runs. Holding them here keeps the objects valid for a test
    // even after they are destroyed or hidden.
    std::shared_ptr<GameObject> sphere, box, turned, hidden;

    void SetUp() override {
        // The builder is only stored here; loadSceneNow() below runs it, and one frame passes
        // before the test begins.
        engine.setSceneBuilder([this](engine::Engine& e, const std::string&) {
            auto root = std::make_shared<GameObject>("Root");
            sphere = make(*root, "Sphere", {0, 0, 10}, 9);
            attach<kit::SphereCollider>(*sphere)->radius = 1;
            box = make(*root, "Box", {0, 0, 20}, 0);
            attach<kit::BoxCollider>(*box)->size = {2, 2, 2};
            turned = make(*root, "Turned", {0, 0, 30}, 0);
            turned->localRotation = engine::Quat::euler(0, 45, 0);
            // A unit cube doubled to 2 and turned by 45 degrees points an edge at the ray, sqrt(2)
            // from its centre.
            turned->localScale = {2, 2, 2};
            attach<kit::BoxCollider>(*turned)->size = {1, 1, 1};
            hidden = make(*root, "Hidden", {0, 0, 5}, 0);
            attach<kit::SphereCollider>(*hidden);
            // Switched off after its collider is attached, so the shape exists but takes no part
            // until a test shows it.
            hidden->SetActive(false);
            e.addRoot(root);
        });
        engine.loadSceneNow("t");
        engine.frame(1.0 / 60);
    }
    static std::shared_ptr<GameObject> make(GameObject& parent, const std::string& name, Vec3 at,
                                            int layer) {
        auto o = std::make_shared<GameObject>(name);
        o->localPosition = at;
        o->layer = layer;
        parent.addChild(o);
        return o;
    }
    template <class T>
    static std::shared_ptr<T> attach(GameObject& o) {
        // Components are made through their class description, which hands back a base pointer;
        // the cast holds because T's own description creates a T.
        auto c = std::static_pointer_cast<T>(T::StaticClass().create());
        o.attach(c);
        return c;
    }
    // Gives the name of the object met, or "none". On a miss the distance is left untouched, so a
    // caller should set it beforehand.
    std::string cast(Vec3 from, Vec3 dir, float length, uint32_t mask, float* distance = nullptr) {
        kit::RayHit hit;
        if (!kit::Physics::Raycast(from, dir, length, mask, hit)) return "none";
        if (distance) *distance = hit.distance;
        return hit.object->name;
    }
};

TEST_F(PhysicsWorld, RayMeetsTheNearestShapeWithinLengthAndMask) {
    // Distances run to the near face: 10 - 1 = 9 for the sphere, 20 - 1 = 19 for the box. A length
    // of 8.5 ends short of the sphere, and a mask of layer 0 looks past it, as it is on layer 9.
    struct Case {
        Vec3 from, dir;
        float length;
        uint32_t mask;
        std::string want;
        float distance;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 500, kit::layers::Everything, "Sphere", 9},
        {{0, 0, 0}, {0, 0, 1}, 8.5f, kit::layers::Everything, "none", 0},
        {{0, 0, 0}, {0, 0, 1}, 500, kit::layers::bit(0), "Box", 19},
        {{0, 0, 15}, {0, 0, 1}, 500, kit::layers::Everything, "Box", 4},
        // The turned box reaches out to its scaled corner: sqrt(2) from its centre.
        {{0, 0, 25}, {0, 0, 1}, 500, kit::layers::Everything, "Turned", 5 - 1.41421f},
        {{0, 0, 10}, {0, 0, 1}, 500, kit::layers::bit(9), "none", 0},  // starts inside
        {{0, 0, 0}, {0, 0, -1}, 500, kit::layers::Everything, "none", 0},
        {{0, 3, 0}, {0, 0, 1}, 500, kit::layers::Everything, "none", 0},
    };
    for (const Case& c : cases) {
        float distance = -1;
        EXPECT_EQ(cast(c.from, c.dir, c.length, c.mask, &distance), c.want)
            << c.from.z << " len " << c.length;
        if (c.want != "none") {
            EXPECT_NEAR(distance, c.distance, 1e-3);
        }
    }
}

TEST_F(PhysicsWorld, HiddenDisabledAndDestroyedCollidersTakeNoPart) {
    // Shapes are taken away from the front one by one, so each cast must reach the next one
    // behind.
    hidden->SetActive(true);
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1}, 500, kit::layers::Everything), "Hidden");
    hidden->SetActive(false);
    sphere->GetComponent<kit::SphereCollider>()->setEnabled(false);
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1}, 500, kit::layers::Everything), "Box");
    engine.Destroy(*box);
    // Destroy() is given a frame to take effect before the cast.
    engine.frame(1.0 / 60);
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1}, 500, kit::layers::Everything), "Turned");
}

TEST_F(PhysicsWorld, MovedObjectsAreSeenFromTheNextFrame) {
    sphere->localPosition = {0, 5, 10};
    // Without an argument, everything counts as moved. Writing localPosition alone tells physics
    // nothing.
    kit::Physics::markMoved();
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1}, 500, kit::layers::Everything), "Box");
    EXPECT_EQ(cast({0, 5, 0}, {0, 0, 1}, 500, kit::layers::Everything), "Sphere");
}

// Only the colliders on or below what moved are worked out again; the rest keep the shape
// they had, and every cast sees the world as it stands.
TEST_F(PhysicsWorld, OnlyTheCollidersThatMovedAreRefreshed) {
    GameObject& root = *sphere->parent();
    // The cases run in order on one world and each starts from the positions the last one left, so
    // a case cannot be moved or dropped without tracing the rest again.
    struct Case {
        const char* name;
        std::function<void()> move;
        uint64_t refreshed;
        const char* metAlongZ;  // what a ray from the origin along +z meets afterwards
    } cases[] = {
        {"nothing", [] {}, 0, "Sphere"},
        {"the sphere, out of the way",
         [&] {
             sphere->localPosition = {0, 5, 10};
             kit::Physics::markMoved(*sphere);
         },
         1, "Box"},
        {"the sphere twice in a frame",
         [&] {
             // Marked twice but refreshed once, at the next cast, where only the final position
             // counts.
             sphere->localPosition = {0, 6, 10};
             kit::Physics::markMoved(*sphere);
             sphere->localPosition = {0, 0, 10};
             kit::Physics::markMoved(*sphere);
         },
         1, "Sphere"},
        {"the root, with all three below it",
         [&] {
             // Moving the parent shifts the three live shapes; the hidden sphere is not registered
             // and is not counted. The sphere now stands at world z = 0.
             root.localPosition = {0, 0, -10};
             kit::Physics::markMoved(root);
         },
         3, "Sphere"},
        {"the sphere and the box",
         [&] {
             // With both lifted off the axis, the turned box is the first thing left on it.
             sphere->localPosition = {0, 5, 10};
             box->localPosition = {0, 5, 20};
             kit::Physics::markMoved(*sphere);
             kit::Physics::markMoved(*box);
         },
         2, "Turned"},
        {"everything, by a mover that cannot say what",
         [&] {
             // Only the sphere changes place, but the call names no object, so all three live
             // shapes are worked out.
             sphere->localPosition = {0, 0, 10};
             kit::Physics::markMoved();
         },
         3, "Sphere"},
        {"a moved collider taken out before the next cast",
         [&] {
             // The disabled sphere is dropped from the pending work, leaving only the box: 1, not
             // 2.
             sphere->localPosition = {0, 5, 10};
             kit::Physics::markMoved(*sphere);
             box->localPosition = {0, 0, 20};
             kit::Physics::markMoved(*box);
             sphere->GetComponent<kit::SphereCollider>()->setEnabled(false);
         },
         1, "Box"},
    };
    // Uses up the work pending from building the scene, so the first case can expect 0.
    cast({0, 0, 0}, {0, 0, 1}, 500, kit::layers::Everything);  // the world as built
    for (const Case& c : cases) {
        uint64_t before = kit::Physics::shapesRefreshed();
        c.move();
        // The ray starts at z = -10 because the moved root brings the sphere to the origin, and a
        // ray starting inside a shape does not meet it.
        EXPECT_EQ(cast({0, 0, -10}, {0, 0, 1}, 500, kit::layers::Everything), c.metAlongZ)
            << c.name;
        EXPECT_EQ(kit::Physics::shapesRefreshed() - before, c.refreshed) << c.name;
        // A second cast must find nothing pending: the first one used up the marks.
        cast({0, 0, -10}, {0, 0, 1}, 500, kit::layers::Everything);
        EXPECT_EQ(kit::Physics::shapesRefreshed() - before, c.refreshed) << c.name << ", again";
    }
}

TEST_F(PhysicsWorld, AColliderShownAgainIsWhereItsObjectStandsNow) {
    cast({0, 0, 0}, {0, 0, 1}, 500, kit::layers::Everything);
    hidden->localPosition = {0, 0, 2};  // moved while hidden: nobody says so
    hidden->SetActive(true);
    float distance = 0;
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1}, 500, kit::layers::Everything, &distance), "Hidden");
    // Centre at 2 less the sphere's default radius of 0.5. The old place at z = 5 would give 4.5.
    EXPECT_NEAR(distance, 1.5f, 1e-4);
    auto& collider = *hidden->GetComponent<kit::SphereCollider>();
    EXPECT_NEAR(kit::Physics::WorldCenter(collider).z, 2, 1e-5);
}

TEST(ExplosionFalloff, WholeWithinHalfTheRadiusThenDownToNothing) {
    kit::Explosion blast;
    blast.radius = 8;
    EXPECT_FLOAT_EQ(blast.falloff(0), 1);
    EXPECT_FLOAT_EQ(blast.falloff(4), 1);
    // Full strength reaches to 4, half the radius; 6 is midway from there to the edge at 8, so
    // half is left.
    EXPECT_FLOAT_EQ(blast.falloff(6), 0.5f);
    EXPECT_FLOAT_EQ(blast.falloff(8), 0);
}

}  // namespace

namespace {

// Copies the ten floats into a plain array first, so padding inside the pose cannot disturb the
// comparison.
bool samePose(const kit::WorldPose& a, const kit::WorldPose& b) {
    auto bits = [](const kit::WorldPose& p) {
        return std::array<float, 10>{p.position.x, p.position.y, p.position.z, p.rotation.w,
                                     p.rotation.x, p.rotation.y, p.rotation.z, p.scale.x,
                                     p.scale.y,    p.scale.z};
    };
    // Compares bytes, which is stricter than ==: 0 and -0 differ. The temporary arrays live until
    // the whole expression is done, so the pointers stay valid.
    return std::memcmp(bits(a).data(), bits(b).data(), sizeof(float) * 10) == 0;
}

// A pose taken from the last chain walked is the pose the whole walk gives, to the last
// bit, whatever order objects are asked for in: siblings, cousins, an object twice, its own
// ancestors, other trees, and chains too deep for the walk.
TEST(WorldPoseMemo, GivesTheWholeWalksPoseBitForBitInAnyOrder) {
    std::vector<std::shared_ptr<GameObject>> roots, all;
    // A fixed seed gives the same numbers on each run, so a failure can be repeated.
    uint32_t seed = 7;
    auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and, divided by 2^24, fall in [0, 1). Shifted by a
        // half and scaled, a range of 20 gives -10 up to 10.
        return (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * range;
    };
    auto grow = [&](GameObject* parent, const std::string& name) {
        auto o = std::make_shared<GameObject>(name);
        o->localPosition = {next(20), next(20), next(20)};
        o->localRotation = engine::Quat::euler(next(360), next(360), next(360));
        // Between 0.5 and 1.5, so no scale is zero or mirrored.
        o->localScale = {1 + next(1), 1 + next(1), 1 + next(1)};
        if (parent)
            parent->addChild(o);
        else
            roots.push_back(o);
        all.push_back(o);
        return o.get();
    };
    // Each tree has 1 root, 3 branches, 9 children and 9 grandchildren: 22 objects, 66 in all.
    for (int tree = 0; tree < 3; ++tree) {
        GameObject* root = grow(nullptr, "r");
        for (int a = 0; a < 3; ++a) {
            GameObject* branch = grow(root, "a");
            for (int b = 0; b < 3; ++b)
                grow(grow(branch, "b"), "c");
        }
    }
    GameObject* deep = grow(nullptr, "deep");
    // One chain of 41 objects, to go beyond the depth the memo can hold.
    for (int level = 0; level < 40; ++level)
        deep = grow(deep, "d");

    // First each object once in creation order, then 400 picks that jump about. next(2) can reach
    // -1, whose index would be one past the end, so the remainder brings it back to 0.
    std::vector<GameObject*> asked;
    for (const auto& o : all)
        asked.push_back(o.get());
    for (int i = 0; i < 400; ++i)
        asked.push_back(
            all[static_cast<size_t>(std::fabs(next(2)) * all.size()) % all.size()].get());
    // One memo serves all the questions, since what is tested is a pose built on the chain left by
    // the question before.
    kit::WorldPoseMemo memo;
    for (GameObject* o : asked)
        ASSERT_TRUE(samePose(memo.of(*o), kit::WorldPose::of(*o))) << o->path();
}

}  // namespace
