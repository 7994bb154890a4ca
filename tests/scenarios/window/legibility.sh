#!/usr/bin/env bash
# What the HUD says reads on every ground: on level ten's bright sand the ammo count and the
# kill count carry a dark edge round their letters. At low health the cue reddens the edges
# of the view and leaves its middle, where the targets are, as it was.
source "$(dirname "$0")/xvfb.bash"
start_display

# level10 NAME [LINES...]: level ten, the script's lines, then two seconds of play.
level10() {
    local name=$1; shift
    printf '%s\n' "pref Level 9" "pref buydefault 1" "pref autoShoot 0" "start GamePlay" \
        "frames 2" "$@" "wait 2" >"$WORK/$name.script"
    shot "$name" --script "$WORK/$name.script" --frames 2 --size 1280x720
}
level10 healthy "frames 2" "frames 2"
level10 low "damage 200" "frames 2" "call PlayerVitals.Cancel" "frames 2" "damage 10"

echo "texts over the sand"
$CHECK edged "$WORK/healthy.png" "$WORK/healthy.json" hud/ammo 40
$CHECK edged "$WORK/healthy.png" "$WORK/healthy.json" Canvas/UICanvesOne/KillsCaption 20

echo "the low-health cue"
[ "$(python3 -c 'import json,sys; print(any(i["path"] == "Canvas/UICanvesOne/Lowhealth" for i in json.load(open(sys.argv[1]))["items"]))' "$WORK/low.json")" = True ] ||
    { echo "FAIL: the low-health cue is not up"; exit 1; }
$CHECK centre-same "$WORK/low.png" "$WORK/healthy.png" 400 0.02
read -r r g b < <($CHECK pixel "$WORK/low.png" 20 500)
[ "$r" -gt $((g + 60)) ] || { echo "FAIL: the edge of the view is not red at low health ($r $g $b)"; exit 1; }
echo "ok"
