#pragma once

#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "render/FrameData.h"

namespace engine {
class Engine;
}

namespace shooter {
class EnemyHealth;
class Explosive;
}  // namespace shooter

namespace app {

// What the window shows of the fight beyond the scene's own objects: the flash of the
// player's shots, a mark when a shot lands (red when it kills), a red edge when the player
// is hurt, and the fire of each explosion. It watches the game between frames and changes
// nothing in it.
class WindowEffects {
public:
    void onShot() { muzzleFlash_ = 1; }
    // After each frame: what changed since the last one, and the fading of what was.
    void afterFrame(engine::Engine& engine, float realDelta);
    void onSceneChange();

    void addTo(render::ViewEffects& view) const;
    void addTo(render::Overlay& overlay) const;

    static constexpr float kFlashFade = 12;  // per second
    static constexpr float kMarkerFade = 4;  // per second
    static constexpr float kHurtFade = 2;    // per second
    static constexpr float kBlastSeconds = 0.7f;
    static constexpr float kGrenadeBlastRadius = 8;

private:
    void watchEnemy(const shooter::EnemyHealth& enemy, std::unordered_map<const void*, float>& now);
    void watchExplosive(const shooter::Explosive& explosive,
                        std::unordered_map<const void*, bool>& now);
    void watchPlayer();

    float muzzleFlash_ = 0;
    float hitMarker_ = 0;
    bool killMarker_ = false;
    float hurt_ = 0;
    double time_ = 0;
    std::vector<render::Blast> blasts_;
    std::unordered_map<const void*, float> enemyHitPoints_;
    std::unordered_map<const void*, engine::Vec3> grenades_;
    std::unordered_map<const void*, bool> explosives_;
    float playerHitPoints_ = -1;
};

}  // namespace app
