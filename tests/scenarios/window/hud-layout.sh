#!/usr/bin/env bash
# The level's HUD in a wide window and a small one: no text of it lies on an icon it does
# not sit in (the auto-fire toggle's caption beside its tick). An offer has the screen while
# it is open: the HUD's column at the right (the level, the count and its goal, the gun and
# its rounds) lies dimmed under the offer's shade as the level's own labels do, and clear of
# the offer's coin at the top right, in both windows, for the health offer and the grenade
# offer opened as play opens them. A health offer opened by a hit after the win is drawn
# alone, not over the win panel cut round its card, and the win panel is back as it was once
# the offer closes. An offer's shade keeps the pause button from a click, and the controller's
# Start (as Esc) does not go round it: the pause panel, whose Resume would let the level run
# on under the open offer, does not open over it. The crosshair is drawn over the view while
# the view can be aimed at (the running level, behind the time-up panel), never under a panel
# that takes the clicks (pause, win, loss).
source "$(dirname "$0")/xvfb.bash"
start_display

# offer NAME PANEL SIZE LINES...: level ten with the lines played, shot at SIZE.
offer() {
    local name=$1 panel=$2 size=$3; shift 3
    printf '%s\n' "pref Level 9" "start GamePlay" "frames 2" "$@" \
        "expect visible $panel true" "expect timescale 0" >"$WORK/$name.script"
    shot "$name" --script "$WORK/$name.script" --frames 2 --size "$size" --ads interstitial=no
    $CHECK under-offer "$WORK/$name.png" "$WORK/$name.json" "Canvas/${panel#*.}"
}

HURT=("damage 200" "frames 2")
# With no grenade left the button held opens the offer.
EMPTY=("set field WeaponRack.weaponOrder[17]:WeaponUnit.ammo 0" "wait 1" "hold grenade" "frames 2")
# A buy that fails takes the offer's coin away; the offer stays open.
SHORT=("damage 200" "frames 2" "call PlayerVitals.Regenertae" "frames 2")

echo "the HUD's texts clear of its icons"
for size in 1280x720 800x600; do
    printf '%s\n' "pref Level 9" "start GamePlay" "frames 2" >"$WORK/hud.script"
    shot "hud-$size" --script "$WORK/hud.script" --frames 2 --size "$size" --ads interstitial=no
    $CHECK clear-of-icons "$WORK/hud-$size.json" Canvas/UICanvesOne
done
# crosshair NAME: whether the shot NAME drew the crosshair.
crosshair() { $CHECK field "$WORK/$1.json" overlay | python3 -c 'import ast,sys; print(ast.literal_eval(sys.stdin.read())["crosshair"])'; }
echo "the crosshair over the view, not under the panels"
for case in "hud-1280x720|True|" "timeup|True|set field Timer.timeRemaining 0.1;frames 20" \
    "paused|False|call GameManager.Pause;frames 2" \
    "lost|False|set field PlayerVitals.buyhealthbool true;damage 300;wait 4" \
    "won|False|kill;kill;kill;wait 3"; do
    IFS='|' read -r name want lines <<<"$case"
    if [ -n "$lines" ]; then
        IFS=';' read -r -a more <<<"$lines"
        printf '%s\n' "pref Level 0" "start GamePlay" "frames 2" "${more[@]}" >"$WORK/$name.script"
        shot "$name" --script "$WORK/$name.script" --frames 2 --ads interstitial=no
    fi
    got=$(crosshair "$name")
    [ "$got" = "$want" ] || { echo "FAIL: the crosshair in the $name shot: $got, not $want"; exit 1; }
done
echo "the health offer"
offer health PlayerVitals.BuyingHealthPanel 1280x720 "${HURT[@]}"
offer health-small PlayerVitals.BuyingHealthPanel 800x600 "${HURT[@]}"
offer health-short PlayerVitals.BuyingHealthPanel 800x600 "${SHORT[@]}"
echo "the grenade offer"
offer grenade WeaponRack.BuyingGernadepanel 1280x720 "${EMPTY[@]}"
offer grenade-small WeaponRack.BuyingGernadepanel 800x600 "${EMPTY[@]}"
echo "Start pressed while an offer is open"
export SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1
printf '0 pad attach\n6 pad button start down\n7 pad button start up\n' >"$WORK/start.input"
printf '%s\n' "pref Level 9" "start GamePlay" "frames 2" "${HURT[@]}" >"$WORK/start.script"
shot start --script "$WORK/start.script" --frames 12 --test-input "$WORK/start.input" \
    --ads interstitial=no
python3 - "$WORK/start.json" <<'PY'
import json, sys
paths = [i["path"] for i in json.load(open(sys.argv[1]))["items"]]
if "Canvas/BuyingHealthPanel" not in paths:
    sys.exit("FAIL: the health offer is not open")
if "Canvas/PausePanel" in paths:
    sys.exit("FAIL: Start opened the pause panel over the open offer")
PY
echo "the health offer after the win"
WON=("pref Level 0" "start GamePlay" "frames 2" "kill" "kill" "kill" "wait 3"
     "expect visible GameManager.WinPanel true" "damage 200" "frames 2"
     "expect visible PlayerVitals.BuyingHealthPanel true")
printf '%s\n' "${WON[@]}" >"$WORK/won-hurt.script"
shot won-hurt --script "$WORK/won-hurt.script" --frames 2 --size 1280x720 --ads interstitial=no
$CHECK apart "$WORK/won-hurt.json" Canvas/WinPanel Canvas/BuyingHealthPanel
$CHECK lit "$WORK/won-hurt.png" "$WORK/won-hurt.json" Canvas/BuyingHealthPanel/Title 40
printf '%s\n' "${WON[@]}" "call PlayerVitals.Cancel" "frames 2" >"$WORK/won-closed.script"
shot won-closed --script "$WORK/won-closed.script" --frames 2 --size 1280x720 --ads interstitial=no
$CHECK lit "$WORK/won-closed.png" "$WORK/won-closed.json" Canvas/WinPanel/Title 40
$CHECK lit "$WORK/won-closed.png" "$WORK/won-closed.json" Canvas/WinPanel/NextLevelButton/Label 20
echo "ok"
