/*
 * Fires one weapon, counts its ammo and reloads it. Fire checks the reload, the interval and the
 * magazine; shoot then posts the shot, casts one ray along the player's aim, and either damages
 * what it met or spawns an impact there. An empty magazine starts a reload, which ends in a
 * delayed FinishReload that moves rounds over from the reserve. A grenade unit instead passes Fire
 * on to the rack's throw. The static instance follows the unit enabled last.
 */
#include "shooter/WeaponUnit.h"

#include "engine/Engine.h"
#include "kit/Damage.h"
#include "kit/Layers.h"
#include "kit/Physics.h"
#include "shooter/EnemyHealth.h"
#include "shooter/EnemyKinds.h"
#include "shooter/Explosive.h"
#include "shooter/HitZone.h"
#include "shooter/ImpactEffect.h"
#include "shooter/PlayerVitals.h"
#include "shooter/ShooterEvents.h"
#include "shooter/SoundMute.h"
#include "shooter/SpentCase.h"
#include "shooter/WeaponRack.h"

namespace shooter {

engine::Ref<WeaponUnit> WeaponUnit::instance;

ENGINE_REFLECT(WeaponUnit) {
    r.field("instance", &WeaponUnit::instance);
    r.field("ammo", &WeaponUnit::ammo).field("magazineSize", &WeaponUnit::magazineSize);
    r.field("reserveAmmo", &WeaponUnit::reserveAmmo).field("haveWeapon", &WeaponUnit::haveWeapon);
    r.field("isGrenade", &WeaponUnit::isGrenade).field("fireInterval", &WeaponUnit::fireInterval);
    r.field("reloadTime", &WeaponUnit::reloadTime).field("damage", &WeaponUnit::damage);
    r.field("range", &WeaponUnit::range).field("force", &WeaponUnit::force);
    r.field("rackPosition", &WeaponUnit::rackPosition)
        .field("reportRange", &WeaponUnit::reportRange);
    r.method("Fire", &WeaponUnit::Fire).method("Reload", &WeaponUnit::Reload);
    r.method("FinishReload", &WeaponUnit::FinishReload);
}

namespace {
// The weapon's sources, in order on its object.
constexpr size_t kFireSource = 0;
const char* const kMetalTag = "Metal";

// What a shot met: an enemy's head or body (of its kind's stuff), a barrel, the level.
ShotHit describeHit(const kit::RayHit& ray, int32_t weapon, const engine::Vec3& direction) {
    ShotHit hit;
    hit.weapon = weapon;
    hit.point = ray.point;
    hit.direction = direction;
    engine::GameObject& object = *ray.object;
    hit.object = object.path();
    if (auto* zone = object.GetComponent<HitZone>(); zone && zone->enemy()) {
        hit.part = zone->isHead() ? HitPart::Head : HitPart::Body;
        // The kind is looked up on the parent, since the zone sits on a child object of the enemy.
        hit.surface = enemyKindOf(object.parent()).struck;
    } else if (object.GetComponent<Explosive>()) {
        hit.surface = Surface::Explosive;
    } else if (object.layer == kit::layers::Default) {
        // An object on another layer that is neither zone nor explosive keeps Surface::Other.
        hit.surface = object.tag == kMetalTag ? Surface::Metal : Surface::Wall;
    }
    if (auto* shape = object.GetComponent<engine::MeshShape>()) hit.material = shape->surface;
    return hit;
}

// The sound of a shot striking the level: metal rings, stone and brick crack, sand and
// snow take it with a puff, wood splinters, earth thuds.
const char* impactClip(const ShotHit& hit) {
    // The tag outranks the shape's material: an object tagged Metal rings even if its shape says
    // sand.
    if (hit.surface == Surface::Metal) return "impact_metal";
    switch (hit.material) {
        case engine::Surface::Metal:
            return "impact_metal";
        case engine::Surface::Sand:
            return "impact_sand";
        case engine::Surface::Snow:
            return "impact_snow";
        case engine::Surface::Wood:
            return "impact_wood";
        case engine::Surface::Grass:
            return "impact_earth";
        default:
            return "impact";
    }
}

// Describes the shot from the camera for the event only; the ray in shoot takes its origin and
// direction from the player's aim. With no player or camera the two vectors keep their defaults.
ShotFired shotFrom(int32_t weapon, float heardWithin) {
    ShotFired shot;
    shot.weapon = weapon;
    shot.heardWithin = heardWithin;
    if (auto player = PlayerVitals::instance.lock())
        if (auto eye = player->mainCamera.lock()) {
            shot.origin = eye->gameObject().position();
            shot.direction = eye->gameObject().forward();
        }
    return shot;
}
}  // namespace

void WeaponUnit::Awake() {
    instance = std::static_pointer_cast<WeaponUnit>(shared_from_this());
}

void WeaponUnit::OnEnable() {
    // The weapon drawn last is the one in hand, and the one auto-fire shoots.
    instance = std::static_pointer_cast<WeaponUnit>(shared_from_this());
}

void WeaponUnit::OnDestroy() {
    // Another unit may have been enabled since, and its reference must stay.
    if (instance.lock().get() == this) instance.reset();
}

void WeaponUnit::Update() {
    SoundMute::apply(gameObject(), SoundMute::weapons());
}

void WeaponUnit::Fire() {
    if (isGrenade) {
        if (auto rack = WeaponRack::instance.lock()) rack->ThrowGrenade();
        return;
    }
    if (reloading_) return;
    double now = engine::time().time;
    // With an interval of 0.5, a shot at 10.0 refuses further calls until 10.5.
    if (now - lastShot_ < fireInterval) return;
    if (ammo <= 0) {
        Reload();
        return;
    }
    lastShot_ = now;
    --ammo;
    shoot();
    // The last round starts the reload at once, without waiting for another Fire.
    if (ammo == 0) Reload();
}

void WeaponUnit::Reload() {
    // Refusing while a reload runs keeps a second FinishReload from being scheduled and
    // ReloadStarted from being posted twice.
    if (reloading_ || isGrenade || ammo >= magazineSize || reserveAmmo <= 0) return;
    reloading_ = true;
    Invoke("FinishReload", reloadTime);
    engine::world().events().post(ReloadStarted{rackPosition, reloadTime});
}

void WeaponUnit::FinishReload() {
    if (!reloading_) return;
    reloading_ = false;
    int32_t wanted = magazineSize - ammo;
    // With a magazine of 30, 12 rounds left and 10 in reserve, 18 are wanted but 10 taken, leaving
    // 22 and 0.
    int32_t taken = wanted < reserveAmmo ? wanted : reserveAmmo;
    ammo += taken;
    reserveAmmo -= taken;
    engine::world().events().post(ReloadFinished{rackPosition, ammo});
}

void WeaponUnit::shoot() {
    engine::Engine& world = engine::world();
    // Posted before the ray is cast, so a shot that meets nothing is still heard.
    world.events().post(shotFrom(rackPosition, reportRange));
    auto sources = SoundMute::sourcesOn(gameObject());
    if (sources.size() > kFireSource) sources[kFireSource]->PlayOneShot();
    PlayerVitals& player = *PlayerVitals::instance;
    engine::Vec3 origin = player.aimOrigin();
    engine::Vec3 direction = player.aimDirection();
    spawnSpentCase();
    kit::RayHit hit;
    // A miss ends here, with the round spent, the sound played and the case thrown out.
    if (!kit::Physics::Raycast(origin, direction, range, kit::layers::PlayerRayMask, hit)) return;
    ShotHit struck = describeHit(hit, rackPosition, direction);
    // Told before the damage is dealt, so it comes ahead of any event that ApplyDamage posts.
    world.events().post(struck);
    if (auto* target = hit.object->GetComponent<kit::Damageable>()) {
        kit::DamageInfo info;
        info.amount = damage;
        info.direction = direction;
        info.attackerPosition = origin;
        info.attacker = &player.gameObject();
        info.fromPlayer = true;
        info.force = force;
        // Only hit zones give the marker; other damageable objects take the blow without one.
        if (hit.object->GetComponent<HitZone>()) player.PlayHitMarker();
        target->ApplyDamage(info);
    } else {
        spawnImpact(hit.point, impactClip(struck));
    }
}

void WeaponUnit::spawnSpentCase() {
    SpentCase::SpawnAt(gameObject().position());
}

void WeaponUnit::spawnImpact(const engine::Vec3& point, const char* clip) {
    ImpactEffect::SpawnAt(point, clip);
}

}  // namespace shooter
