#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "content/SoldierModel.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
namespace shooter {
class EnemyHealth;
}

namespace window {

// What the drawing remembers of each soldier between frames (the shots it had fired, the
// hit points it had, where it stood) so that a shot flashes, a hit flinches and a move
// walks. Only the look follows from it; the game never reads it.
class WindowSoldierPoses {
public:
    content::SoldierPose poseOf(const engine::GameObject& enemy, const shooter::EnemyHealth& health,
                                double now);
    // The detail a soldier `linesTall` on the view is drawn at: the one he had, until his
    // height leaves the band about its threshold.
    content::SoldierModel::Detail detailOf(const engine::GameObject& enemy, float linesTall);
    // Soldiers not seen for a while are forgotten.
    void forgetUnseen(double now);
    // Where a soldier's foot came down since the last call: each time a walking soldier's
    // stride passes a step.
    std::vector<engine::Vec3> takeFootfalls() { return std::exchange(footfalls_, {}); }

private:
    struct Memory {
        int32_t shots = 0;
        float hitPoints = 0;
        engine::Vec3 at;
        double flashAt = -1, flinchAt = -1;
        float aim = 0, walk = 0;
        double seenAt = 0;
        bool drawn = false;  // at `detail`, in a frame before
        content::SoldierModel::Detail detail = content::SoldierModel::Detail::Full;
    };
    std::unordered_map<const engine::GameObject*, Memory> memories_;
    std::vector<engine::Vec3> footfalls_;
};

}  // namespace window
