#include "app/WindowEffects.h"

#include <algorithm>

#include "engine/Engine.h"
#include "shooter/EnemyHealth.h"
#include "shooter/Explosive.h"
#include "shooter/Grenade.h"
#include "shooter/PlayerVitals.h"

namespace app {

void WindowEffects::onSceneChange() {
    *this = WindowEffects{};
}

void WindowEffects::afterFrame(engine::Engine& engine, float realDelta) {
    time_ += realDelta;
    muzzleFlash_ = std::max(0.0f, muzzleFlash_ - kFlashFade * realDelta);
    hitMarker_ = std::max(0.0f, hitMarker_ - kMarkerFade * realDelta);
    hurt_ = std::max(0.0f, hurt_ - kHurtFade * realDelta);
    for (auto& blast : blasts_)
        blast.age += realDelta / kBlastSeconds;
    std::erase_if(blasts_, [](const render::Blast& b) { return b.age >= 1; });

    // One walk over what is live: enemies, grenades in flight, explosives.
    std::unordered_map<const void*, float> enemies;
    std::unordered_map<const void*, engine::Vec3> grenades;
    std::unordered_map<const void*, bool> explosives;
    engine.walk([&](engine::GameObject& object, bool live) {
        if (!live) return;
        for (const auto& c : object.components()) {
            if (auto* enemy = dynamic_cast<const shooter::EnemyHealth*>(c.get()))
                watchEnemy(*enemy, enemies);
            else if (dynamic_cast<const shooter::Grenade*>(c.get()))
                grenades[c.get()] = object.position();
            else if (auto* explosive = dynamic_cast<const shooter::Explosive*>(c.get()))
                watchExplosive(*explosive, explosives);
        }
    });
    // A grenade is gone when it has gone off.
    for (const auto& [grenade, where] : grenades_)
        if (!grenades.count(grenade)) blasts_.push_back({where, 0, kGrenadeBlastRadius});
    enemyHitPoints_ = std::move(enemies);
    grenades_ = std::move(grenades);
    explosives_ = std::move(explosives);
    watchPlayer();
}

void WindowEffects::watchEnemy(const shooter::EnemyHealth& enemy,
                               std::unordered_map<const void*, float>& now) {
    now[&enemy] = enemy.hitPoints;
    auto before = enemyHitPoints_.find(&enemy);
    if (before == enemyHitPoints_.end() || enemy.hitPoints >= before->second) return;
    hitMarker_ = 1;
    killMarker_ = enemy.dead();
}

void WindowEffects::watchExplosive(const shooter::Explosive& explosive,
                                   std::unordered_map<const void*, bool>& now) {
    now[&explosive] = explosive.exploded();
    auto before = explosives_.find(&explosive);
    if (explosive.exploded() && before != explosives_.end() && !before->second)
        blasts_.push_back({explosive.gameObject().position(), 0, explosive.radius});
}

void WindowEffects::watchPlayer() {
    auto player = shooter::PlayerVitals::instance.lock();
    float hitPoints = player ? player->hitPoints : -1;
    if (player && playerHitPoints_ >= 0 && hitPoints < playerHitPoints_) hurt_ = 1;
    playerHitPoints_ = hitPoints;
}

void WindowEffects::addTo(render::ViewEffects& view) const {
    view.muzzleFlash = muzzleFlash_;
    view.blasts = blasts_;
    view.time = time_;
}

void WindowEffects::addTo(render::Overlay& overlay) const {
    overlay.muzzleFlash = muzzleFlash_;
    overlay.hitMarker = hitMarker_;
    overlay.headHit = killMarker_;
    overlay.hurt = hurt_;
}

}  // namespace app
