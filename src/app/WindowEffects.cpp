/*
 * Turns fight events into short-lived screen effects. Most handlers only note what happened in
 * news_; afterFrame fades what is already showing, then applies the news and empties it, so a new
 * mark starts at full strength. The addTo overloads then copy the state out for drawing. The
 * handlers hold this, so the object must stay in place while they can be called.
 */
#include "app/WindowEffects.h"

#include <algorithm>

#include "shooter/ShooterEvents.h"

namespace app {

void WindowEffects::subscribe(engine::EventChannel& events) {
    // A shot's flash starts in the frame of the shot and fades with it.
    subscriptions_.push_back(events.subscribe<shooter::ShotFired>(
        [this](const shooter::ShotFired&) { muzzleFlash_ = 1; }));
    subscriptions_.push_back(
        events.subscribe<shooter::EnemyDamaged>([this](const shooter::EnemyDamaged& damaged) {
            news_.hit = true;
            news_.killingHit = damaged.killed;
        }));
    subscriptions_.push_back(
        events.subscribe<shooter::ShotHit>([this](const shooter::ShotHit& hit) {
            // Several hits may land before the next afterFrame; one head hit among them is enough.
            news_.headHit = news_.headHit || hit.part == shooter::HitPart::Head;
        }));
    subscriptions_.push_back(events.subscribe<shooter::PlayerHurt>(
        [this](const shooter::PlayerHurt&) { news_.hurt = true; }));
    subscriptions_.push_back(
        events.subscribe<shooter::Explosion>([this](const shooter::Explosion& blast) {
            news_.blasts.push_back({blast.centre, 0, blast.radius});
        }));
}

void WindowEffects::unsubscribe() {
    subscriptions_.clear();
}

void WindowEffects::onSceneChange() {
    muzzleFlash_ = hitMarker_ = hurt_ = 0;
    killMarker_ = headMarker_ = false;
    time_ = 0;
    blasts_.clear();
    news_ = News{};
}

void WindowEffects::afterFrame(float realDelta) {
    time_ += realDelta;
    // The flash loses kFlashFade per second: from 1, a frame of 0.05 s leaves 0.4. The clamp stops
    // a long frame from taking it below zero.
    muzzleFlash_ = std::max(0.0f, muzzleFlash_ - kFlashFade * realDelta);
    hitMarker_ = std::max(0.0f, hitMarker_ - kMarkerFade * realDelta);
    hurt_ = std::max(0.0f, hurt_ - kHurtFade * realDelta);
    // Age is a share of the blast's life, not seconds, and at 1 the blast is dropped.
    for (auto& blast : blasts_)
        blast.age += realDelta / kBlastSeconds;
    std::erase_if(blasts_, [](const render::Blast& b) { return b.age >= 1; });

    if (news_.hit) {
        hitMarker_ = 1;
        killMarker_ = news_.killingHit;
        headMarker_ = news_.headHit;
    }
    if (news_.hurt) hurt_ = 1;
    // Added after the ageing above, so a new blast is handed out once at age 0.
    blasts_.insert(blasts_.end(), news_.blasts.begin(), news_.blasts.end());
    news_ = News{};
}

void WindowEffects::addTo(render::ViewEffects& view) const {
    view.muzzleFlash = muzzleFlash_;
    view.blasts = blasts_;
    view.time = time_;
}

void WindowEffects::addTo(render::Overlay& overlay) const {
    overlay.muzzleFlash = muzzleFlash_;
    overlay.hitMarker = hitMarker_;
    overlay.headHit = headMarker_;
    overlay.killHit = killMarker_;
    overlay.hurt = hurt_;
}

}  // namespace app
