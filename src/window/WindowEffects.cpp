/*
 * Turns shot, damage and explosion events into short-lived marks that the window draws. Handlers
 * mostly collect into news_. Once per frame afterFrame ages the marks already showing, drops those
 * that are spent, then moves news_ in at full strength and empties it. The two addTo methods copy
 * the result out for the 3D view and the overlay.
 */
#include "window/WindowEffects.h"

#include <algorithm>

#include "shooter/ShooterEvents.h"

namespace window {

namespace {

const render::Rgba kSand{0.86f, 0.76f, 0.55f, 1};
const render::Rgba kSnow{0.95f, 0.97f, 1.0f, 1};
const render::Rgba kEarth{0.42f, 0.34f, 0.24f, 1};
const render::Rgba kWood{0.55f, 0.38f, 0.2f, 1};

// What the shot throws up, by what it struck.
render::Impact impactOf(const shooter::ShotHit& hit) {
    using render::ImpactKind;
    render::Impact impact{hit.point, ImpactKind::Dust, 0};
    if (hit.surface == shooter::Surface::Flesh) {
        impact.kind = ImpactKind::Flesh;
    } else if (hit.surface == shooter::Surface::Metal || hit.material == engine::Surface::Metal) {
        // Either report of metal is enough for sparks, but flesh is tested first and wins over the
        // material. A surface matched by no branch keeps the plain dust set above.
        impact.kind = ImpactKind::Sparks;
    } else if (hit.material == engine::Surface::Sand) {
        impact.kind = ImpactKind::Cloud, impact.colour = kSand;
    } else if (hit.material == engine::Surface::Snow) {
        impact.kind = ImpactKind::Cloud, impact.colour = kSnow;
    } else if (hit.material == engine::Surface::Grass) {
        impact.kind = ImpactKind::Cloud, impact.colour = kEarth;
    } else if (hit.material == engine::Surface::Wood) {
        impact.kind = ImpactKind::Splinters, impact.colour = kWood;
    }
    return impact;
}

}  // namespace

// Each call adds another set of handlers, so a second call without unsubscribe would record each
// shot twice. The handlers capture this, so the object must stay at its address while subscribed.
void WindowEffects::subscribe(engine::EventChannel& events) {
    // A shot's flash starts in the frame of the shot and fades with it.
    subscriptions_.push_back(
        events.subscribe<shooter::ShotFired>([this](const shooter::ShotFired& shot) {
            // Set directly, not through news_, so the next afterFrame already fades it: after a
            // frame of 1/60 s it is 1 - 12/60 = 0.8.
            muzzleFlash_ = 1;
            // From a little ahead of the eye and below it, where the muzzle is.
            engine::Vec3 from = shot.origin + shot.direction * 1.5f + engine::Vec3{0, -0.25f, 0};
            // The end is measured from the shot's origin, not the lowered start, so the streak
            // closes on the line of aim.
            news_.shots.push_back({from, shot.origin + shot.direction * kMissReach, 0});
        }));
    subscriptions_.push_back(
        events.subscribe<shooter::EnemyDamaged>([this](const shooter::EnemyDamaged& damaged) {
            news_.hit = true;
            news_.killingHit = damaged.killed;
        }));
    subscriptions_.push_back(
        events.subscribe<shooter::ShotHit>([this](const shooter::ShotHit& hit) {
            news_.headHit = news_.headHit || hit.part == shooter::HitPart::Head;
            // Moves the end of the latest shot, so a hit must arrive after its ShotFired and
            // before afterFrame empties the list. With no shot waiting, the impact is still
            // recorded.
            if (!news_.shots.empty()) news_.shots.back().to = hit.point;
            news_.impacts.push_back(impactOf(hit));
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

// Pending news goes too, or the old scene's events would show in the new one. The subscriptions
// stay.
void WindowEffects::onSceneChange() {
    muzzleFlash_ = hitMarker_ = hurt_ = 0;
    killMarker_ = headMarker_ = false;
    time_ = 0;
    blasts_.clear();
    tracers_.clear();
    impacts_.clear();
    news_ = News{};
}

void WindowEffects::afterFrame(float realDelta) {
    time_ += realDelta;
    muzzleFlash_ = std::max(0.0f, muzzleFlash_ - kFlashFade * realDelta);
    hitMarker_ = std::max(0.0f, hitMarker_ - kMarkerFade * realDelta);
    hurt_ = std::max(0.0f, hurt_ - kHurtFade * realDelta);
    for (auto& blast : blasts_)
        blast.age += realDelta / kBlastSeconds;
    // Age runs from 0 to 1 as a share of the lifetime, so a blast of 2 s gains 0.25 in half a
    // second. Dropping it at 1 keeps fades of 1 - age above zero.
    std::erase_if(blasts_, [](const render::Blast& b) { return b.age >= 1; });
    for (auto& tracer : tracers_)
        tracer.age += realDelta / kTracerSeconds;
    std::erase_if(tracers_, [](const render::Tracer& t) { return t.age >= 1; });
    for (auto& impact : impacts_)
        impact.age += realDelta / kImpactSeconds;
    std::erase_if(impacts_, [](const render::Impact& i) { return i.age >= 1; });

    // The kill and head flags change only with a new hit, so they hold while the marker fades over
    // a quarter of a second.
    if (news_.hit) {
        hitMarker_ = 1;
        killMarker_ = news_.killingHit;
        headMarker_ = news_.headHit;
    }
    if (news_.hurt) hurt_ = 1;
    blasts_.insert(blasts_.end(), news_.blasts.begin(), news_.blasts.end());
    tracers_.insert(tracers_.end(), news_.shots.begin(), news_.shots.end());
    impacts_.insert(impacts_.end(), news_.impacts.begin(), news_.impacts.end());
    news_ = News{};
}

void WindowEffects::addTo(render::ViewEffects& view) const {
    view.muzzleFlash = muzzleFlash_;
    view.blasts = blasts_;
    view.tracers = tracers_;
    view.impacts = impacts_;
    view.time = time_;
}

void WindowEffects::addTo(render::Overlay& overlay) const {
    overlay.muzzleFlash = muzzleFlash_;
    overlay.hitMarker = hitMarker_;
    overlay.headHit = headMarker_;
    overlay.killHit = killMarker_;
    overlay.hurt = hurt_;
}

}  // namespace window
