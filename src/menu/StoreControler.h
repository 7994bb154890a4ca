#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace menu {

// The gun store: eleven guns shown one at a time, bought once each with cash. Whatever
// owned gun is on display is the one the player takes into the level.
class StoreControler : public engine::Component {
    ENGINE_COMPONENT(StoreControler)
public:
    static constexpr int kGunCount = 11;  // store index 0 is the free gun
    static constexpr int kLastGun = kGunCount - 1;

    static engine::Ref<StoreControler> instance;

    std::vector<engine::Ref<engine::GameObject>> GunsModel;
    std::vector<int32_t> gunprice;
    engine::Ref<engine::Text> TotalCoins;
    engine::Ref<engine::Text> GunPrice;
    engine::Ref<engine::GameObject> buybtn;
    engine::Ref<engine::GameObject> Equiped;
    engine::Ref<engine::GameObject> Notenoughcash;
    engine::Ref<engine::GameObject> next;
    engine::Ref<engine::GameObject> previous;
    engine::Ref<engine::GameObject> SVD;
    engine::Ref<engine::GameObject> M4a1;
    engine::Ref<engine::GameObject> M107;
    engine::Ref<engine::GameObject> Sniper;
    engine::Ref<engine::GameObject> AWP;
    engine::Ref<engine::GameObject> Barrett;
    engine::Ref<engine::GameObject> BarrettSeven;
    engine::Ref<engine::GameObject> BarrettEight;
    engine::Ref<engine::GameObject> BarrettNine;
    engine::Ref<engine::GameObject> BarrettTen;
    engine::Ref<engine::GameObject> Barretteleven;
    engine::Ref<engine::GameObject> locks;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void NEXT();
    void PREVIOUS();
    void buy();
    void GunSelection(int gunIndex);
    void hide_not_enough();

private:
    // The kit's weapon list holds the store guns from this slot on.
    static constexpr int kFirstWeaponSlot = 3;
    static constexpr double kNoticeSeconds = 0.5;

    int32_t openingAfterDamagedResume(int32_t resume) const;
    void checkguns(int gunIndex);
    void showModel(int gunIndex);
    void showPrice(int gunIndex);
    void showDisplayObject(int gunIndex);
    engine::GameObject& displayObject(int gunIndex) const;
    int32_t priceOf(int gunIndex) const;

    int32_t gun = 0;
    int32_t guntobuy = 0;
};

}  // namespace menu
