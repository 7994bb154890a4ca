/*
 * While a health or grenade offer is open over a shown win panel, takes the panel's items and hit
 * boxes out of the frame, so that the offer alone is seen and pressed.
 */
#include "window/WindowOfferFirst.h"

#include "engine/GameObject.h"
#include "level/GameManager.h"
#include "shooter/PlayerVitals.h"
#include "shooter/WeaponRack.h"
#include "window/WindowLeaveOut.h"

namespace window {

namespace {

bool shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

bool WindowOfferFirst::offerOpen() {
    auto player = shooter::PlayerVitals::instance.lock();
    auto rack = shooter::WeaponRack::instance.lock();
    return (player && shown(player->BuyingHealthPanel)) ||
           (rack && shown(rack->BuyingGernadepanel));
}

void WindowOfferFirst::leaveOutUnder(render::UiFrame& ui, UiTargets& targets) {
    auto level = level::GameManager::instance.lock();
    // `shown` also rules out a null panel, which the dereference below relies on.
    if (!level || !shown(level->WinPanel) || !offerOpen()) return;
    WindowLeaveOut::within(ui, targets, {&level->WinPanel.get()});
}

}  // namespace window
