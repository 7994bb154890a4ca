#!/usr/bin/env bash
# Screens over screens: what the game opens later is drawn on top and can be read, a screen
# that covers another hides it or dims it, and what is behind takes no clicks.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

echo "death: the loss panel over the fade that the death leaves black"
cat >"$WORK/death.script" <<'SCRIPT'
pref Level 0
start GamePlay
frames 30
set field PlayerVitals.buyhealthbool true
damage 300
wait 8
expect visible GameManager.LosePanel true
SCRIPT
shot death --script "$WORK/death.script" --frames 2
$CHECK drawn-after "$WORK/death.json" Canvas/LosePanel Canvas/ScreenFade/Overlay
$CHECK lit "$WORK/death.png" "$WORK/death.json" Canvas/LosePanel/Title 40
$CHECK lit "$WORK/death.png" "$WORK/death.json" Canvas/LosePanel/RetryButton/Label 20

echo "time up, then the health offer: the offer on top, both readable"
cat >"$WORK/timeup.script" <<'SCRIPT'
pref Level 0
start GamePlay
frames 2
set field Timer.timeRemaining 0.1
frames 20
expect visible GameManager.TimeUpPanel true
damage 200
frames 2
expect visible PlayerVitals.BuyingHealthPanel true
SCRIPT
shot timeup --script "$WORK/timeup.script" --frames 2
$CHECK drawn-after "$WORK/timeup.json" Canvas/BuyingHealthPanel Canvas/TimeUpPanel
$CHECK apart "$WORK/timeup.json" Canvas/TimeUpPanel Canvas/BuyingHealthPanel
$CHECK lit "$WORK/timeup.png" "$WORK/timeup.json" Canvas/TimeUpPanel/Title 40
$CHECK lit "$WORK/timeup.png" "$WORK/timeup.json" Canvas/BuyingHealthPanel/Title 40

echo "the level selection over the mode screen hides it"
cat >"$WORK/day.script" <<'SCRIPT'
start MainMenu
frames 2
call GamePlayManager.StartGame
frames 1
call GamePlayManager.DAYMODE
frames 2
expect visible GamePlayManager.ModeSelectionpanel true
SCRIPT
shot day --script "$WORK/day.script" --frames 2
$CHECK covers "$WORK/day.png" "$WORK/day.json" Canvas/MissionSelectionPanel \
    Canvas/ModeSelectionpanel/CampaignMode

echo "settings and the exit dialog over the menu: the menu neither shows through nor takes clicks"
for dialog in Settings Quit; do
    cat >"$WORK/$dialog.script" <<SCRIPT
start MainMenu
frames 2
call GamePlayManager.$dialog
frames 2
SCRIPT
    shot "$dialog" --script "$WORK/$dialog.script" --frames 2
    window_path=$([ "$dialog" = Settings ] && echo Canvas/SettingPanel/Window || echo Canvas/ExitPanel/Window)
    $CHECK covers "$WORK/$dialog.png" "$WORK/$dialog.json" "$window_path" Canvas/MainMenuPanel/PlayButton
done
read -r play_x play_y < <($CHECK centre "$WORK/Settings.json" Canvas/MainMenuPanel/PlayButton)
game --script "$WORK/Settings.script" --size 1280x720 --frames 240 --trace "$WORK/trace.jsonl" &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.3
xdotool mousemove --window "$window" "$play_x" "$play_y" click 1
wait "$game_pid"
if grep -q '"kind":"shown","object":"Canvas/ModeSelectionpanel","value":true' "$WORK/trace.jsonl"; then
    echo "FAIL: a click on the settings dialog reached the menu's play button behind it"; exit 1
fi
echo "ok"
