#!/usr/bin/env bash
# The whole road, then a restart of the app on the same save: the menu still shows the
# cash earned and level two open, and the store the gun that was equipped.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"

"$LONGSHOT" run "$LONGSHOT_SCENARIOS/menu/road.lss" --save "$save" --assets "$LONGSHOT_ASSETS"

run_saved <<'SCRIPT'
start splash
expect pref Cash 450
expect pref unlocklevel 1
expect pref Level 1
wait 3.1
expect scene MainMenu
frames 1
expect text GamePlayManager.coins1 "450"
press GamePlayManager.MainMenuPanel/PlayButton
press GamePlayManager.ModeSelectionpanel/CampaignMode
press GamePlayManager.StartButtonModeSelction
expect pressable GamePlayManager.levels[0] true
expect pressable GamePlayManager.levels[1] true
expect pressable GamePlayManager.levels[2] false
press GamePlayManager.levels[1]
press GamePlayManager.StartButtonLevelSelction
frames 1
expect field StoreControler.gun 0
expect pref Weapon 3
expect text StoreControler.TotalCoins "450"
SCRIPT
