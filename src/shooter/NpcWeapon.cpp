/*
 * Paces an enemy's shots and rolls each one against the player. TryShoot is the gate: it compares
 * the world clock with nextShot_, books the following shot, then hands over to fire, which draws
 * hit and damage. StartBurst only loads burstLeft_ and nextShot_ for later TryShoot calls to use
 * up.
 */
#include "shooter/NpcWeapon.h"

#include <algorithm>

#include "engine/Engine.h"
#include "kit/Damage.h"
#include "shooter/PlayerVitals.h"
#include "shooter/SoundMute.h"

namespace shooter {

ENGINE_REFLECT(NpcWeapon) {
    r.field("accuracy", &NpcWeapon::accuracy).field("effectiveRange", &NpcWeapon::effectiveRange);
    r.field("minDamage", &NpcWeapon::minDamage).field("maxDamage", &NpcWeapon::maxDamage);
    r.field("minInterval", &NpcWeapon::minInterval).field("maxInterval", &NpcWeapon::maxInterval);
}

void NpcWeapon::Update() {
    SoundMute::apply(gameObject(), SoundMute::world());
}

float NpcWeapon::levelAim() {
    int32_t level = engine::prefs().GetInt(state::keys::Level);
    if (level < 0 || level >= state::kLevelCount) return 1;
    return kLevelAim[static_cast<size_t>(level)];
}

float NpcWeapon::hitChance(float distance) const {
    // Falls evenly to 0.4 at effectiveRange and stays there beyond it. With accuracy 0.45 and a
    // level share of 1, a distance of 90 against a range of 180 gives 0.45 * 0.7 = 0.315.
    float falloff = 1 - 0.6f * std::clamp(distance / effectiveRange, 0.0f, 1.0f);
    return accuracy * levelAim() * falloff;
}

void NpcWeapon::StartBurst() {
    burstLeft_ = kBurstShots;
    nextShot_ = engine::time().time + kBurstAimTime;
}

void NpcWeapon::TryShoot(const engine::Vec3& from, engine::GameObject& shooter) {
    engine::Engine& world = engine::world();
    double now = world.time().time;
    engine::Random& random = world.random();
    if (nextShot_ < 0) {
        // The first shot comes after a moment of aiming.
        nextShot_ = now + random.range(minInterval, maxInterval);
        return;
    }
    if (now < nextShot_) return;
    bool burst = burstLeft_ > 0;
    // From three, the count goes 2, 1, 0: two short gaps, then an ordinary interval. burst was
    // read before the count drops, so the last shot still gets the burst's aim.
    if (burst && --burstLeft_ > 0)
        nextShot_ = now + kBurstGap;
    else
        nextShot_ = now + random.range(minInterval, maxInterval);
    fire(from, shooter, burst ? kBurstAim : 1.0f);
}

void NpcWeapon::fire(const engine::Vec3& from, engine::GameObject& shooter, float aim) {
    engine::Random& random = engine::world().random();
    ++shots_;
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot();
    PlayerVitals& player = *PlayerVitals::instance;
    engine::Vec3 to = player.aimOrigin() - from;
    float distance = to.length();
    bool hits = random.value() < hitChance(distance) * aim;
    // Drawn before a miss returns, so hit or miss makes the same draws on the world's generator.
    float amount = random.range(minDamage, maxDamage);
    if (!hits) return;
    kit::DamageInfo hit;
    hit.amount = amount;
    hit.direction = to.normalized();
    hit.attackerPosition = from;
    hit.attacker = &shooter;
    player.ApplyDamage(hit);
}

}  // namespace shooter
