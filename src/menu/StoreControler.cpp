/*
 * Runs the store around one browsed index, gun, which NEXT and PREVIOUS move and Update redraws
 * every frame. The decisions fall in checkguns: it notes the index for buy, then either equips an
 * owned gun by saving its weapon slot or offers an unowned one for sale. Cash and ownership live
 * in the saved preferences and are read afresh on each pass, so a purchase needs no further signal
 * to change what is shown.
 */
#include "menu/StoreControler.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/MissingReference.h"
#include "state/PrefKeys.h"
#include "state/Wallet.h"

namespace menu {

engine::Ref<StoreControler> StoreControler::instance;

namespace {

bool isStoreIndex(int gunIndex) {
    return gunIndex >= 0 && gunIndex <= StoreControler::kLastGun;
}

}  // namespace

ENGINE_REFLECT(StoreControler) {
    r.field("instance", &StoreControler::instance)
        .array("GunsModel", &StoreControler::GunsModel)
        .array("gunprice", &StoreControler::gunprice)
        .field("TotalCoins", &StoreControler::TotalCoins)
        .field("GunPrice", &StoreControler::GunPrice)
        .field("buybtn", &StoreControler::buybtn)
        .field("Equiped", &StoreControler::Equiped)
        .field("Notenoughcash", &StoreControler::Notenoughcash)
        .field("next", &StoreControler::next)
        .field("previous", &StoreControler::previous)
        .field("gun", &StoreControler::gun)
        .field("guntobuy", &StoreControler::guntobuy)
        .field("SVD", &StoreControler::SVD)
        .field("M4a1", &StoreControler::M4a1)
        .field("M107", &StoreControler::M107)
        .field("Sniper", &StoreControler::Sniper)
        .field("AWP", &StoreControler::AWP)
        .field("Barrett", &StoreControler::Barrett)
        .field("BarrettSeven", &StoreControler::BarrettSeven)
        .field("BarrettEight", &StoreControler::BarrettEight)
        .field("BarrettNine", &StoreControler::BarrettNine)
        .field("BarrettTen", &StoreControler::BarrettTen)
        .field("Barretteleven", &StoreControler::Barretteleven)
        .field("locks", &StoreControler::locks);
    r.method("NEXT", &StoreControler::NEXT)
        .method("PREVIOUS", &StoreControler::PREVIOUS)
        .method("buy", &StoreControler::buy)
        .method("GunSelection", &StoreControler::GunSelection)
        .method("hide_not_enough", &StoreControler::hide_not_enough);
}

void StoreControler::Awake() {
    instance = std::static_pointer_cast<StoreControler>(shared_from_this());
    gun = engine::prefs().GetInt(state::keys::Resume);
    if (!isStoreIndex(gun)) gun = openingAfterDamagedResume(gun);
    // Sets guntobuy and the buttons for the opening gun at once, without waiting for the first
    // Update.
    checkguns(gun);
}

// Only a damaged store holds such a "Resume". Opening on the equipped gun keeps the player's
// choice (its check writes "Weapon" back unchanged); the free gun is the last resort.
int32_t StoreControler::openingAfterDamagedResume(int32_t resume) const {
    // A saved slot of 7 gives gun 4; a slot of 0 gives -3, which falls back to gun 0. The wider
    // type keeps a hugely negative slot from overflowing.
    int64_t equipped = int64_t{engine::prefs().GetInt(state::keys::Weapon)} - kFirstWeaponSlot;
    int32_t opening = equipped >= 0 && equipped <= kLastGun ? static_cast<int32_t>(equipped) : 0;
    engine::log().warning("StoreControler: \"Resume\" holds " + std::to_string(resume) +
                          ", which is no gun of the store; opening on gun " +
                          std::to_string(opening));
    return opening;
}

void StoreControler::Start() {
    // Coming back from a frozen level, the menu runs again at normal speed from here.
    engine::world().setTimeScale(1);
}

void StoreControler::Update() {
    TotalCoins->text = std::to_string(engine::prefs().GetInt(state::keys::Cash));
    showModel(gun);
    // Must run before checkguns, which replaces the price with "Already Purchased" for an owned
    // gun.
    showPrice(gun);
    checkguns(gun);
}

void StoreControler::OnDestroy() {
    // Clears instance only while it still points here, so a store that has since taken its place
    // stays registered.
    if (instance.lock().get() == this) instance.reset();
}

void StoreControler::NEXT() {
    if (gun >= kLastGun) return;
    ++gun;
    previous->SetActive(true);
    // Stepping from gun 9 to gun 10 hides the button; PREVIOUS brings it back.
    next->SetActive(gun != kLastGun);
}

void StoreControler::PREVIOUS() {
    if (gun <= 0) return;
    --gun;
    next->SetActive(true);
    previous->SetActive(gun != 0);
}

void StoreControler::buy() {
    // Gun 0 is free and has no price entry, so it is turned away before priceOf would throw.
    if (guntobuy < 1 || guntobuy > kLastGun) return;
    int32_t price = priceOf(guntobuy);
    engine::Prefs& prefs = engine::prefs();
    int32_t cash = prefs.GetInt(state::keys::Cash);
    // Cash equal to the price is enough: 500 buys a gun priced at 500.
    if (cash < price) {
        Notenoughcash->SetActive(true);
    } else {
        int32_t left = state::Wallet::subtract(cash, price);
        prefs.SetInt(state::keys::Cash, left);
        Equiped->SetActive(false);
        buybtn->SetActive(false);
        locks->SetActive(false);
        TotalCoins->text = std::to_string(left);
        // This is the flag checkguns reads as ownership; its next pass over this gun also equips
        // it.
        prefs.SetInt(state::gunKey(guntobuy), 1);
    }
    // Scheduled after a purchase too, where hiding the notice changes nothing.
    Invoke("hide_not_enough", kNoticeSeconds);
}

void StoreControler::GunSelection(int gunIndex) {
    if (!isStoreIndex(gunIndex)) {
        engine::log().warning("StoreControler.GunSelection: no gun " + std::to_string(gunIndex) +
                              " in the store");
        return;
    }
    showModel(gunIndex);
    showPrice(gunIndex);
    checkguns(gunIndex);
    Notenoughcash->SetActive(false);
}

void StoreControler::hide_not_enough() {
    Notenoughcash->SetActive(false);
}

void StoreControler::checkguns(int gunIndex) {
    // Set ahead of the range check, so an index outside the store also reaches buy, which refuses
    // it by its own check.
    guntobuy = gunIndex;
    if (!isStoreIndex(gunIndex)) return;
    engine::Prefs& prefs = engine::prefs();
    if (gunIndex == 0) {
        previous->SetActive(false);
        Equiped->SetActive(false);
        buybtn->SetActive(false);
        // The free gun needs no ownership flag: showing it is enough to equip it.
        prefs.SetInt(state::keys::Weapon, kFirstWeaponSlot);
        prefs.SetInt(state::keys::Resume, 0);
        showDisplayObject(0);
        locks->SetActive(false);
        return;
    }
    // Repeated on every pass, so the button is also hidden when the store opens directly on the
    // last gun.
    if (gunIndex == kLastGun) next->SetActive(false);
    bool owned = prefs.GetInt(state::gunKey(gunIndex)) != 0;
    if (owned) {
        Equiped->SetActive(false);
        buybtn->SetActive(false);
        locks->SetActive(false);
        GunPrice->text = "Already Purchased";
        // Gun 4 is saved as slot 7; GunManager subtracts the same offset to find the gun again, so
        // the two constants must agree.
        prefs.SetInt(state::keys::Weapon, gunIndex + kFirstWeaponSlot);
        showDisplayObject(gunIndex);
    } else {
        // The equipped gun stays; the store reopens on the gun the player was looking at.
        buybtn->SetActive(true);
        Equiped->SetActive(true);
        prefs.SetInt(state::keys::Resume, gunIndex);
        showDisplayObject(gunIndex);
        locks->SetActive(true);
    }
}

// Tolerates a model list shorter than the gun count: an index without a model just leaves every
// model hidden.
void StoreControler::showModel(int gunIndex) {
    if (isStoreIndex(gunIndex) && static_cast<size_t>(gunIndex) < GunsModel.size())
        GunsModel[static_cast<size_t>(gunIndex)]->SetActive(true);
    for (size_t i = 0; i < GunsModel.size(); ++i)
        if (static_cast<int>(i) != gunIndex) GunsModel[i]->SetActive(false);
}

void StoreControler::showPrice(int gunIndex) {
    GunPrice->text = gunIndex == 0 ? "Free" : std::to_string(priceOf(gunIndex));
}

void StoreControler::showDisplayObject(int gunIndex) {
    displayObject(gunIndex).SetActive(true);
    for (int i = 0; i < kGunCount; ++i)
        if (i != gunIndex) displayObject(i).SetActive(false);
}

// The array order defines which object belongs to which store index. There is no range check here,
// so callers must pass 0 to 10; checkguns ensures that before it calls showDisplayObject.
engine::GameObject& StoreControler::displayObject(int gunIndex) const {
    const engine::Ref<engine::GameObject>* byIndex[kGunCount] = {
        &SVD,          &M4a1,         &M107,        &Sniper,     &AWP,          &Barrett,
        &BarrettSeven, &BarrettEight, &BarrettNine, &BarrettTen, &Barretteleven};
    return byIndex[gunIndex]->get();
}

int32_t StoreControler::priceOf(int gunIndex) const {
    // The list starts with gun 1, so gun 1 reads gunprice[0] and gun 10 needs gunprice[9]. For gun
    // 0 the cast wraps to a huge value, which the test below rejects.
    size_t entry = static_cast<size_t>(gunIndex - 1);
    if (gunIndex < 1 || entry >= gunprice.size())
        throw engine::MissingReference("gunprice[" + std::to_string(gunIndex - 1) + "]");
    return gunprice[entry];
}

}  // namespace menu
