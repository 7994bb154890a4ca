#!/usr/bin/env bash
# A grenade thrown at level ten's nearest soldier bursts round him, out across the sand, and
# its fire and then its smoke stand out round the crosshair where he was.
source "$(dirname "$0")/xvfb.bash"
start_display

# throw NAME FRAMES [grenade]: the picture FRAMES after the throw (or after none).
throw() {
    printf '%s\n' "pref Level 9" "pref buydefault 1" "pref autoShoot 0" "start GamePlay" \
        "frames 1" "aim enemy" "frames 1" "look 0 0" ${3:+"hold grenade" "frames 1"} \
        ${3:+"release grenade"} >"$WORK/$1.script"
    shot "$1" --script "$WORK/$1.script" --frames "$2" --size 640x360
}
throw still 125
throw fire 125 grenade
throw smoke 160 grenade
$CHECK centre-changed "$WORK/fire.png" "$WORK/still.png" 40 0.5
$CHECK centre-changed "$WORK/smoke.png" "$WORK/still.png" 40 0.3
echo "ok"
