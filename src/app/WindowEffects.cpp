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
    watchEnemies(engine);
    watchPlayer(engine);
    watchExplosions(engine);
}

void WindowEffects::watchEnemies(engine::Engine& engine) {
    std::unordered_map<const void*, float> now;
    for (const auto& c : engine.componentsOf(shooter::EnemyHealth::ClassName)) {
        const auto& enemy = static_cast<const shooter::EnemyHealth&>(*c);
        now[&enemy] = enemy.hitPoints;
        auto before = enemyHitPoints_.find(&enemy);
        if (before == enemyHitPoints_.end() || enemy.hitPoints >= before->second) continue;
        hitMarker_ = 1;
        killMarker_ = enemy.dead();
    }
    enemyHitPoints_ = std::move(now);
}

void WindowEffects::watchPlayer(engine::Engine&) {
    auto player = shooter::PlayerVitals::instance.lock();
    float hitPoints = player ? player->hitPoints : -1;
    if (player && playerHitPoints_ >= 0 && hitPoints < playerHitPoints_) hurt_ = 1;
    playerHitPoints_ = hitPoints;
}

void WindowEffects::watchExplosions(engine::Engine& engine) {
    // A grenade is gone when it has gone off; an explosive says so itself.
    std::unordered_map<const void*, engine::Vec3> grenades;
    for (const auto& c : engine.componentsOf(shooter::Grenade::ClassName))
        if (!c->gameObject().destroyed) grenades[c.get()] = c->gameObject().position();
    for (const auto& [grenade, where] : grenades_)
        if (!grenades.count(grenade)) blasts_.push_back({where, 0, 8});
    grenades_ = std::move(grenades);

    std::unordered_map<const void*, bool> explosives;
    for (const auto& c : engine.componentsOf(shooter::Explosive::ClassName)) {
        const auto& explosive = static_cast<const shooter::Explosive&>(*c);
        explosives[c.get()] = explosive.exploded();
        auto before = explosives_.find(c.get());
        if (explosive.exploded() && before != explosives_.end() && !before->second)
            blasts_.push_back({c->gameObject().position(), 0, explosive.radius});
    }
    explosives_ = std::move(explosives);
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
