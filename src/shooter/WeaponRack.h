#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace shooter {

class PlayerInput;
class WeaponUnit;

// The player's weapons in their fixed order (positions 3 to 13 are the store's guns,
// 17 the grenade), the one in hand, switching, the grenade throw and the grenade offer.
class WeaponRack : public engine::Component {
    ENGINE_COMPONENT(WeaponRack)
public:
    static constexpr int32_t kGrenadePrice = 500;
    static constexpr int32_t kGrenadeSlot = 17;  // where the HUD reads the grenade count
    static constexpr float kSwitchTime = 0.4f;
    static constexpr float kThrowDisplayTime = 0.6f;

    static engine::Ref<WeaponRack> instance;

    std::vector<engine::Ref<engine::GameObject>> weaponOrder;
    int32_t currentWeapon = 0;
    int32_t grenadeWeapon = 17;
    int32_t firstWeapon = 0;
    engine::Ref<engine::GameObject> BuyingGernadepanel;
    engine::Ref<PlayerInput> input;

    WeaponUnit* unitAt(int32_t position) const;
    WeaponUnit* current() const { return unitAt(currentWeapon); }
    WeaponUnit* grenadeUnit() const { return unitAt(grenadeWeapon); }
    // The grenade weapon's unit; a missing one is a missing reference.
    WeaponUnit& grenadeSlot() const;
    // The ammo of the running rack's entry 17, for the HUD; missing parts are missing
    // references.
    static int32_t instanceGrenadeAmmo();
    bool switching() const;
    bool grenadePulling() const { return pulling_; }
    bool grenadeDisplay() const;
    void SelectWeapon(int position);
    void NextWeapon();
    void ThrowGrenade();

    // Grenade offer buttons.
    void BuyGernadesForPlayer();
    void CancelGernadepanel();
    void cancel_garnede();
    void after_wactch_video_garnade();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void show(int32_t position);
    void handleInput();
    void handleGrenade();
    void openGrenadeOffer();
    double switchUntil_ = -1e9;
    double displayUntil_ = -1e9;
    bool pulling_ = false;
    bool grenadeWasHeld_ = false;
};

}  // namespace shooter
