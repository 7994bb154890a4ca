#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/SoldierModel.h"

namespace {

using content::SoldierPose;
using render::Mat4;
using render::MeshInstance;
using render::ShadowRole;

struct PoseCase {
    const char* name;
    SoldierPose pose;
};

// Where a point lies in a box's own frame, in units of its half-sizes: inside when every
// coordinate is within 1. The box's axes are at right angles, as every part's are.
bool inside(const Mat4& box, float x, float y, float z, float slack) {
    const float d[3] = {x - box.at(0, 3), y - box.at(1, 3), z - box.at(2, 3)};
    // Columns 0 to 2 are the box's axes scaled by its full sizes, and column 3 is its centre. The
    // offset is projected on each axis and held against half that size plus `slack`: a box 0.4
    // wide with a slack of 0.03 reaches 0.23 from its centre.
    for (int axis = 0; axis < 3; ++axis) {
        float along = 0, length2 = 0;
        for (int row = 0; row < 3; ++row) {
            along += d[row] * box.at(row, axis);
            length2 += box.at(row, axis) * box.at(row, axis);
        }
        const float length = std::sqrt(length2);
        if (std::fabs(along / length) > length / 2 + slack) return false;
    }
    return true;
}

// The length of an axis column is the box's full size along it, so a part scaled to 0.5 by 0.06 by
// 0.3 gives 0.06.
float thinnest(const Mat4& model) {
    float least = 1e9f;
    for (int axis = 0; axis < 3; ++axis)
        least = std::min(least, std::sqrt(model.at(0, axis) * model.at(0, axis) +
                                          model.at(1, axis) * model.at(1, axis) +
                                          model.at(2, axis) * model.at(2, axis)));
    return least;
}

class SoldierShadow : public ::testing::TestWithParam<PoseCase> {};

// A soldier's shadow comes from a few boxes that stand in for its parts: every part that
// would cast a shadow a texel wide lies in one of them, however the soldier stands.
TEST_P(SoldierShadow, StandInsHoldEveryPartAndThePartsCastNone) {
    using Detail = content::SoldierModel::Detail;
    for (auto detail : {Detail::Full, Detail::Figure, Detail::Speck}) {
        SCOPED_TRACE(detail == Detail::Full     ? "in full"
                     : detail == Detail::Figure ? "as a figure"
                                                : "as a speck");
        std::vector<MeshInstance> meshes;
        content::SoldierModel::build(
            Mat4::trs({3, 0, -2}, engine::Quat::euler(0, 40, 0), {1, 1, 1}), GetParam().pose,
            render::EnvironmentLook{}, meshes, detail);
        std::vector<const MeshInstance*> standIns;
        for (const MeshInstance& mesh : meshes)
            if (mesh.shadow == ShadowRole::StandIn) standIns.push_back(&mesh);
        ASSERT_FALSE(standIns.empty());
        for (const MeshInstance& mesh : meshes) {
            if (mesh.shadow == ShadowRole::StandIn || mesh.material.glow) continue;
            EXPECT_EQ(mesh.shadow, ShadowRole::None) << "a part casts its own shadow as well";
            if (thinnest(mesh.model) < 0.08f) continue;  // the rifle: thinner than a texel
            const float x = mesh.model.at(0, 3), y = mesh.model.at(1, 3), z = mesh.model.at(2, 3);
            bool held = false;
            for (const MeshInstance* box : standIns)
                held = held || inside(box->model, x, y, z, 0.03f);
            EXPECT_TRUE(held) << "a part centred at " << x << ", " << y << ", " << z
                              << " lies outside every stand-in";
        }
    }
}

SoldierPose posed(float aim, float walk, float crouch, bool dead = false, float flinch = 0) {
    SoldierPose pose;
    pose.time = 2.5;
    pose.aim = aim, pose.walk = walk, pose.crouch = crouch, pose.dead = dead;
    pose.flinch = flinch;
    // A pose that aims at all also fires, so 0.5 and 1 both give a full flash.
    pose.flash = aim > 0 ? 1.0f : 0.0f;
    return pose;
}

// GoogleTest needs these names to be unique and made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Poses, SoldierShadow,
                         ::testing::Values(PoseCase{"Standing", posed(0, 0, 0)},
                                           PoseCase{"StridingLeft", posed(0, 1.57f, 0)},
                                           PoseCase{"StridingRight", posed(0, -1.57f, 0)},
                                           PoseCase{"AimingAtTheShoulder", posed(1, 0, 0)},
                                           PoseCase{"CrouchedAndAiming", posed(1, 0, 0.35f)},
                                           PoseCase{"JustHit", posed(0.5f, 0.8f, 0, false, 1)},
                                           PoseCase{"Dead", posed(0, 0, 0, true)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
