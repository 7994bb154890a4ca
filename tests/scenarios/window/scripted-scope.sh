#!/usr/bin/env bash
# A script's scope and zoom hold in the window as they do headless: the window's frames that
# follow the script narrow the view to the step the script chose and draw the scope, until
# the player's own control says otherwise (here a controller's left trigger pulled and let
# go: the scope comes down).
source "$(dirname "$0")/xvfb.bash"
start_display
export SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1

cat >"$WORK/scoped.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 0
pref Weapon 3
pref Level 0
start GamePlay
frames 1
scope on
zoom 2
frames 30
expect fov 7.5
SCRIPT
fov() { python3 -c 'import json,sys; print("%g" % round(json.load(open(sys.argv[1]))["fieldOfView"], 2))' "$1"; }

echo "the script's scope at zoom step 2 holds through the window's own frames"
shot scoped --script "$WORK/scoped.script" --frames 20 --size 640x360
[ "$(fov "$WORK/scoped.json")" = 7.5 ] ||
    { echo "FAIL: the window draws a field of view of $(fov "$WORK/scoped.json"), not the script's 7.5"; exit 1; }
# The scope's lens leaves the corners of the view black.
[ "$($CHECK pixel "$WORK/scoped.png" 4 4)" = "0 0 0" ] ||
    { echo "FAIL: no scope drawn over the view ($($CHECK pixel "$WORK/scoped.png" 4 4) in the corner)"; exit 1; }

echo "the player's own scope still works after the script's: pulled and let go, it comes down"
printf '0 pad attach\n2 pad axis lefttrigger 32767\n6 pad axis lefttrigger 0\n' >"$WORK/down.input"
shot down --script "$WORK/scoped.script" --frames 30 --size 640x360 --test-input "$WORK/down.input"
[ "$(fov "$WORK/down.json")" = 60 ] ||
    { echo "FAIL: the view stayed at $(fov "$WORK/down.json") degrees after the player let the scope go"; exit 1; }

echo "ok"
