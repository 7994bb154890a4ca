#!/usr/bin/env bash
# With auto fire off the level shows its two touch fire buttons; the window draws them only
# while the player is using a touch screen: not for the mouse, keys or a controller.
source "$(dirname "$0")/xvfb.bash"
start_display
# The screenshots' window never has the focus; SDL hands it the controller's events all the same.
export SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1
cat >"$WORK/level.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 0
pref Level 0
start GamePlay
frames 2
expect visible GameManager.FireOne true
expect visible GameManager.FireTwo true
SCRIPT
printf '2 touch tap\n' >"$WORK/touch.input"
printf '0 pad attach\n2 touch tap\n10 pad button a down\n11 pad button a up\n' >"$WORK/pad.input"
drawn() {  # drawn NAME: how many of the two fire buttons shot NAME draws
    python3 -c 'import json, sys
items = json.load(open(sys.argv[1]))["items"]
print(sum(1 for i in items if i["path"] in ("Canvas/UICanvesOne/FireOne", "Canvas/UICanvesOne/FireTwo")))' "$WORK/$1.json"
}
shot desk --script "$WORK/level.script" --frames 14 --size 640x360
shot touch --script "$WORK/level.script" --frames 14 --size 640x360 --test-input "$WORK/touch.input"
shot pad --script "$WORK/level.script" --frames 14 --size 640x360 --test-input "$WORK/pad.input"
for case in "desk 0" "touch 2" "pad 0"; do
    read -r name want <<<"$case"
    [ "$(drawn "$name")" = "$want" ] ||
        { echo "FAIL: $(drawn "$name") touch fire buttons drawn after $name input, not $want"; exit 1; }
done
echo "ok"
