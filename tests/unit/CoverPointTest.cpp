#include <gtest/gtest.h>

#include <string>

#include "LevelSceneFixture.h"
#include "kit/CoverPoint.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "level/LevelTables.h"
#include "shooter/NpcPatrol.h"

// Every cover point of every place does what a soldier crouching there needs: it faces the
// spot, the level's own shapes hide his head from the spot while he is ducked, and nothing
// of them hides his head or the centre of his body while he peeks.

namespace {

using engine::Vec3;
using shooter::NpcPatrol;

constexpr float kHeadRise = 0.75f;    // the head zone's centre above the body's, as made
constexpr float kHeadRadius = 0.18f;  // and its size

bool shapesBetween(const Vec3& from, const Vec3& to) {
    Vec3 way = to - from;
    kit::RayHit hit;
    return kit::Physics::Raycast(from, way.normalized(), way.length(), kit::layers::SightBlockers,
                                 hit);
}

TEST(CoverPoint, HidesTheDuckedHeadAndShowsThePeekingOneOnEveryLevel) {
    int points = 0;
    for (int i = 0; i < level::kLevelCount; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        scenetest::LevelScene world(i);
        auto& gm = world.gm();
        const auto& spot = level::kPlayerSpots[i];
        Vec3 rig = spot.moves ? spot.position : gm.PlayerOne->position();
        Vec3 eye = rig + Vec3{0, gm.PlayerOne->findChild("Camera")->localPosition.y, 0};
        EXPECT_FALSE(kit::CoverPoint::live().empty());
        for (const kit::CoverPoint* point : kit::CoverPoint::live()) {
            SCOPED_TRACE(point->gameObject().path());
            ++points;
            Vec3 at = point->gameObject().position();
            Vec3 toEye = eye - at;
            toEye.y = 0;
            EXPECT_GE(toEye.normalized().dot(point->facing()), NpcPatrol::kCoverFacing);
            Vec3 duckedTop = at + Vec3{0, kHeadRise - NpcPatrol::kDuckDrop + kHeadRadius, 0};
            Vec3 peekHead = at + Vec3{0, kHeadRise - NpcPatrol::kPeekDrop, 0};
            Vec3 peekBody = at - Vec3{0, NpcPatrol::kPeekDrop / 2, 0};
            EXPECT_TRUE(shapesBetween(eye, duckedTop)) << "the ducked head shows";
            EXPECT_FALSE(shapesBetween(eye, peekHead)) << "the peeking head is hidden";
            EXPECT_FALSE(shapesBetween(eye, peekBody)) << "the peeking body is hidden";
        }
    }
    EXPECT_GT(points, 300);
}

}  // namespace
