#!/usr/bin/env bash
# A rewarded video watched in a level refills what the level asked for: health (the
# health hook), a grenade (the grenade hook), or both, health first. Each flag is cleared
# as its hook runs; the other hook does not run. Both networks pay the same way.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"
run_traced <<'SCRIPT'
start GamePlay
call AllAdsSettings.initMainMenuADs         # as the menu's start would have
frames 1
wait 1.5
hp 40
set field WeaponRack.weaponOrder[17]:WeaponUnit.ammo 0
call GameManager.watchvideo_health
expect count sdk show:video:rewardedVideo 1
video complete
frames 2
expect field GameManager.health false
expect field GameManager.garnede false
expect field PlayerVitals.hitPoints 290
expect field WeaponRack.weaponOrder[17]:WeaponUnit.ammo 0

hp 40                                       # low again: only the grenade is asked for
call GameManager.watchvideo_garnade         # the placement is still reloading: the
expect count sdk show:rewarded 1            # mobile ads rewarded ad steps in
ads reward
frames 2
expect field GameManager.garnede false
expect field GameManager.health false
expect field WeaponRack.weaponOrder[17]:WeaponUnit.ammo 1
expect field PlayerVitals.hitPoints 40      # the health hook did not run
ads close

wait 1.5
hp 40
set field WeaponRack.weaponOrder[17]:WeaponUnit.ammo 0
show PlayerVitals.BuyingHealthPanel
show WeaponRack.BuyingGernadepanel
set field GameManager.health true
set field GameManager.garnede true
call AllAdsSettings.ShowKestrelRewardedVideo
expect count sdk show:video:rewardedVideo 2
video complete
frames 2
expect field GameManager.health false
expect field GameManager.garnede false
expect field PlayerVitals.hitPoints 290
expect field WeaponRack.weaponOrder[17]:WeaponUnit.ammo 1
expect count error * 0
SCRIPT
# In the last grant, the health hook closes its panel before the grenade hook closes its.
closes=$(grep '"kind":"shown"' "$trace" | grep '"value":false' | grep -E 'BuyingHealthPanel|BuyingGernadepanel' |
    tail -2 | sed -E 's/.*"object":"([^"]*)".*/\1/' | sed -E 's#.*/##')
if [ "$closes" != "$(printf 'BuyingHealthPanel\nBuyingGernadepanel')" ]; then
    echo "panels closed in this order:"; echo "$closes"; exit 1
fi
