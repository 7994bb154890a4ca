#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace shooter {

// One weapon of the rack. The fire operation shoots once under the weapon's own rate and
// ammo rules: a real ray from the camera along the aim, damage to what it meets.
class WeaponUnit : public engine::Component {
    ENGINE_COMPONENT(WeaponUnit)
public:
    static engine::Ref<WeaponUnit> instance;

    int32_t ammo = 10;
    int32_t magazineSize = 10;
    int32_t reserveAmmo = 300;  // rounds left to reload from
    bool haveWeapon = false;    // the player carries it
    bool isGrenade = false;
    float fireInterval = 1.0f;  // seconds between shots
    float reloadTime = 1.5f;
    float damage = 60;
    float range = 500;
    float force = 20;
    float reportRange = 150;    // metres: the soldiers this near hear it fire
    int32_t rackPosition = -1;  // set by the rack

    void Fire();
    void Reload();
    bool reloading() const { return reloading_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void FinishReload();

private:
    void shoot();
    void spawnSpentCase();
    void spawnImpact(const engine::Vec3& point, const char* clip);
    double lastShot_ = -1e9;
    bool reloading_ = false;
};

}  // namespace shooter
