/*
 * Keeps one weapon of the rack in hand and turns the input state into switching, reloading, firing
 * and grenade throws. Awake numbers the units and reads the chosen gun, Start shows it, and Update
 * then handles the gun input before the grenade. Two end times, set by a switch and by a throw,
 * hold back firing and the next grenade. Pressing for a grenade with none left opens an offer that
 * stops game time, and a purchase or a cancel starts it again.
 */
#include "shooter/WeaponRack.h"

#include "engine/Engine.h"
#include "engine/MissingReference.h"
#include "shooter/Grenade.h"
#include "shooter/PlayerInput.h"
#include "shooter/PlayerVitals.h"
#include "shooter/ShooterEvents.h"
#include "shooter/SoundMute.h"
#include "shooter/WeaponUnit.h"
#include "state/PrefKeys.h"

namespace shooter {

namespace {

// The offer's signs belong to the level, which shows them as it hears of them.
void showCashSign(CashSign sign, bool shown) {
    engine::world().events().post(TopUpSign{TopUp::Grenade, sign, shown});
}

}  // namespace

engine::Ref<WeaponRack> WeaponRack::instance;

ENGINE_REFLECT(WeaponRack) {
    r.field("instance", &WeaponRack::instance);
    r.array("weaponOrder", &WeaponRack::weaponOrder);
    r.field("currentWeapon", &WeaponRack::currentWeapon);
    r.field("grenadeWeapon", &WeaponRack::grenadeWeapon);
    r.field("firstWeapon", &WeaponRack::firstWeapon);
    r.field("BuyingGernadepanel", &WeaponRack::BuyingGernadepanel);
    r.field("input", &WeaponRack::input);
    r.method("SelectWeapon", &WeaponRack::SelectWeapon);
    r.method("NextWeapon", &WeaponRack::NextWeapon);
    r.method("ThrowGrenade", &WeaponRack::ThrowGrenade);
    r.method("BuyGernadesForPlayer", &WeaponRack::BuyGernadesForPlayer);
    r.method("CancelGernadepanel", &WeaponRack::CancelGernadepanel);
    r.method("cancel_garnede", &WeaponRack::cancel_garnede);
    r.method("after_wactch_video_garnade", &WeaponRack::after_wactch_video_garnade);
}

// Null for a position outside the rack, an object that is gone or one without a WeaponUnit, so
// callers pass positions unchecked and test the result.
WeaponUnit* WeaponRack::unitAt(int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= weaponOrder.size()) return nullptr;
    auto object = weaponOrder[static_cast<size_t>(position)].lock();
    return object ? object->GetComponent<WeaponUnit>() : nullptr;
}

namespace {
WeaponUnit& unitOrMissing(const WeaponRack& rack, int32_t position) {
    WeaponUnit* unit = rack.unitAt(position);
    if (!unit) throw engine::MissingReference("weaponOrder[" + std::to_string(position) + "]");
    return *unit;
}
}  // namespace

WeaponUnit& WeaponRack::grenadeSlot() const {
    return unitOrMissing(*this, grenadeWeapon);
}

// Reads the fixed slot 17 rather than grenadeWeapon, so it matches grenadeSlot only while
// grenadeWeapon is 17.
int32_t WeaponRack::instanceGrenadeAmmo() {
    return unitOrMissing(*instance, kGrenadeSlot).ammo;
}

void WeaponRack::Awake() {
    instance = std::static_pointer_cast<WeaponRack>(shared_from_this());
    // Each unit puts this index in the events it posts; empty entries are passed over and keep
    // their place in the count.
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (WeaponUnit* unit = unitAt(static_cast<int32_t>(i)))
            unit->rackPosition = static_cast<int32_t>(i);
    // The gun chosen in the store is the one to start with.
    firstWeapon = engine::prefs().GetInt(state::keys::Weapon);
    engine::log().info(std::to_string(firstWeapon), "the first weapon's place in the rack");
}

void WeaponRack::Start() {
    WeaponUnit* first = unitAt(firstWeapon);
    if (!first && firstWeapon != 0)
        engine::log().warning("Weapon " + std::to_string(firstWeapon) +
                              " is not a position of the weapon list; starting with position 0");
    // A position that is missing or holds a gun not owned falls back to 0, which is shown without
    // asking haveWeapon.
    show(first && first->haveWeapon ? firstWeapon : 0);
}

void WeaponRack::OnDestroy() {
    // A rack that is no longer the registered one must not clear the reference to its successor.
    if (instance.lock().get() == this) instance.reset();
}

void WeaponRack::show(int32_t position) {
    // Hide first, then show: the one shown last is the one in hand.
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (auto object = weaponOrder[i].lock(); object && static_cast<int32_t>(i) != position)
            object->SetActive(false);
    if (auto* unit = unitAt(position)) unit->gameObject().SetActive(true);
    // Posted before currentWeapon changes, because the event needs the old position too. Showing
    // the weapon already in hand posts nothing.
    if (position != currentWeapon)
        engine::world().events().post(WeaponChanged{currentWeapon, position});
    currentWeapon = position;
}

bool WeaponRack::switching() const {
    return engine::time().time < switchUntil_;
}

bool WeaponRack::grenadeDisplay() const {
    return engine::time().time < displayUntil_;
}

void WeaponRack::SelectWeapon(int position) {
    WeaponUnit* unit = unitAt(position);
    // Leaving here for the weapon in hand keeps a repeated request from restarting the switch
    // delay and its sound.
    if (!unit || !unit->haveWeapon || position == currentWeapon) return;
    show(position);
    switchUntil_ = engine::time().time + kSwitchTime;
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot();
}

void WeaponRack::NextWeapon() {
    int32_t count = static_cast<int32_t>(weaponOrder.size());
    for (int32_t step = 1; step < count; ++step) {
        // With 18 entries and 16 in hand, the steps try 17, 0, 1 and so on, and 17 is passed over
        // as the grenade. The loop stops before coming back to 16, so with no other gun owned
        // nothing changes.
        int32_t position = (currentWeapon + step) % count;
        WeaponUnit* unit = unitAt(position);
        if (unit && unit->haveWeapon && position != grenadeWeapon) {
            SelectWeapon(position);
            return;
        }
    }
}

void WeaponRack::Update() {
    SoundMute::apply(gameObject(), SoundMute::weapons());
    handleInput();
    handleGrenade();
}

void WeaponRack::handleInput() {
    auto in = input.lock();
    if (!in || (PlayerVitals::instance && PlayerVitals::instance->dead())) return;
    kit::InputState& s = in->state;
    if (s.switchTo >= 0) SelectWeapon(s.switchTo);
    if (s.nextWeapon) NextWeapon();
    // Requests are cleared once taken, or they would run again next frame. Fire is not cleared
    // here: its pace is kept by the unit's fireInterval.
    s.switchTo = -1;
    s.nextWeapon = false;
    // Read after the switch, so a reload goes to the new weapon; firing it waits until kSwitchTime
    // has passed.
    WeaponUnit* unit = current();
    if (s.reload && unit) unit->Reload();
    s.reload = false;
    if (s.fire && unit && !switching()) unit->Fire();
}

void WeaponRack::handleGrenade() {
    auto in = input.lock();
    bool held = in && in->state.grenade;
    WeaponUnit* grenade = grenadeUnit();
    bool dead = PlayerVitals::instance && PlayerVitals::instance->dead();
    // Only a fresh press pulls the pin, so holding on after a refused press does not start a throw
    // later.
    if (held && !grenadeWasHeld_ && grenade && grenade->ammo > 0 &&
        currentWeapon != grenadeWeapon && !grenadeDisplay() && !dead)
        pulling_ = true;  // the pin is out; the throw comes on release
    if (!held && pulling_) {
        pulling_ = false;
        ThrowGrenade();
    }
    // Stored ahead of the return below, so the next frame can tell a new press from a held one.
    grenadeWasHeld_ = held;
    if (!held || !grenade || currentWeapon == grenadeWeapon || grenade->ammo != 0 ||
        grenadeDisplay() || pulling_ || (in && in->rotating()))
        return;
    openGrenadeOffer();
}

void WeaponRack::ThrowGrenade() {
    WeaponUnit* grenade = grenadeUnit();
    // Checked before the ammo drops, so a throw without a player costs no grenade.
    if (!grenade || grenade->ammo <= 0 || !PlayerVitals::instance) return;
    --grenade->ammo;
    displayUntil_ = engine::time().time + kThrowDisplayTime;
    PlayerVitals& player = *PlayerVitals::instance;
    engine::Vec3 direction = player.aimDirection();
    // The added 4 upwards makes a level throw rise before it falls.
    engine::Vec3 velocity = direction * kThrowSpeed + engine::Vec3{0, 4, 0};
    Grenade::Throw(player.aimOrigin() + direction, velocity);
}

void WeaponRack::openGrenadeOffer() {
    instance->BuyingGernadepanel->SetActive(true);
    showCashSign(CashSign::Cover, true);
    // Stops game time, and with it the switch and throw delays, until the offer closes.
    engine::world().setTimeScale(0);
}

// ---------------------------------------------------------------------------------------
// Grenade offer

void WeaponRack::BuyGernadesForPlayer() {
    engine::Prefs& prefs = engine::prefs();
    int32_t cash = prefs.GetInt(state::keys::Cash);
    // Too little cash swaps the cover for the notice but leaves the panel open and the game
    // stopped.
    if (cash < kGrenadePrice) {
        showCashSign(CashSign::TooLittle, true);
        showCashSign(CashSign::Cover, false);
        return;
    }
    WeaponUnit& grenade = grenadeSlot();
    if (currentWeapon == grenadeWeapon || grenade.ammo != 0) return;
    grenade.ammo = 1;
    // The cash is only read above; this event is what takes the price off, so it is posted only
    // once the grenade is given.
    engine::world().events().post(TopUpBought{TopUp::Grenade, kGrenadePrice});
    showCashSign(CashSign::Cover, false);
    BuyingGernadepanel->SetActive(false);
    engine::world().setTimeScale(1);
}

// Gives the same single grenade without reading the cash or posting TopUpBought, so nothing is
// charged.
void WeaponRack::after_wactch_video_garnade() {
    WeaponUnit& grenade = grenadeSlot();
    if (grenade.ammo != 0) return;
    grenade.ammo = 1;
    showCashSign(CashSign::Cover, false);
    BuyingGernadepanel->SetActive(false);
    showCashSign(CashSign::TooLittle, false);
    engine::world().setTimeScale(1);
}

void WeaponRack::CancelGernadepanel() {
    showCashSign(CashSign::Cover, false);
    showCashSign(CashSign::TooLittle, false);
    BuyingGernadepanel->SetActive(false);
    engine::world().setTimeScale(1);
}

void WeaponRack::cancel_garnede() {
    CancelGernadepanel();
}

}  // namespace shooter
