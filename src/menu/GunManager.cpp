/*
 * On waking, marks each listed gun as held or not, by matching its index to the saved weapon slot.
 */
#include "menu/GunManager.h"

#include "engine/Engine.h"
#include "engine/MissingReference.h"
#include "shooter/WeaponUnit.h"
#include "state/PrefKeys.h"

namespace menu {

ENGINE_REFLECT(GunManager) {
    r.array("Guns", &GunManager::Guns);
}

void GunManager::Awake() {
    for (size_t i = 0; i < Guns.size(); ++i) {
        int32_t equipped = engine::prefs().GetInt(state::keys::Weapon);
        auto* unit = Guns[i]->GetComponent<shooter::WeaponUnit>();
        if (!unit) throw engine::MissingReference("WeaponUnit of Guns[" + std::to_string(i) + "]");
        // Slot 5 marks Guns[2]; a slot below 3 marks none. The 64-bit subtraction cannot overflow.
        unit->haveWeapon =
            static_cast<int64_t>(i) == static_cast<int64_t>(equipped) - kFirstStoreSlot;
    }
}

}  // namespace menu
