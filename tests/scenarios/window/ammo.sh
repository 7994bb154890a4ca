#!/usr/bin/env bash
# The gun in hand and its rounds beside the level's HUD: each click in the view fires one
# round out of the magazine, and R refills it from the reserve. The layout of the last
# frame says what the HUD showed; the trace says how many shots there were.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

cat >"$WORK/level.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 0
pref Level 0
pref Weapon 3
start GamePlay
frames 30
SCRIPT

# play NAME KEYS...: two shots a second and a half apart, then the keys, then the end.
play() {
    local name=$1; shift
    game --script "$WORK/level.script" --size 1280x720 --frames 480 \
        --trace "$WORK/$name.jsonl" --layout "$WORK/$name.json" 2>/dev/null &
    local pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
    [ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$pid"; exit 1; }
    sleep 0.5
    xdotool mousemove --window "$window" 640 300 click 1   # the view takes the mouse
    sleep 0.5
    xdotool click 1
    sleep 1.5
    xdotool click 1
    sleep 0.3
    for key in "$@"; do xdotool key "$key"; done
    wait "$pid" || { echo "FAIL: the $name run ended with $?"; exit 1; }
}

# shown NAME ITEM: the text the HUD item showed in the run's last frame.
shown() {
    python3 -c 'import json, sys
items = [i for i in json.load(open(sys.argv[1]))["items"] if i["path"] == sys.argv[2]]
print(items[0].get("text", "") if items else "(none)")' "$WORK/$1.json" "$2"
}
shots() { grep -c '"kind":"fire"' "$WORK/$1.jsonl" || true; }

play fired
[ "$(shots fired)" = 2 ] || { echo "FAIL: two clicks fired $(shots fired) shots"; exit 1; }
[ "$(shown fired hud/gun)" = "Hunter" ] || { echo "FAIL: the gun shown is $(shown fired hud/gun)"; exit 1; }
[ "$(shown fired hud/ammo)" = "3 / 300" ] ||
    { echo "FAIL: after two shots of five the HUD shows $(shown fired hud/ammo)"; exit 1; }

play reloaded r
[ "$(shots reloaded)" = 2 ] || { echo "FAIL: two clicks fired $(shots reloaded) shots"; exit 1; }
[ "$(shown reloaded hud/ammo)" = "5 / 298" ] ||
    { echo "FAIL: after R the HUD shows $(shown reloaded hud/ammo), not a full magazine"; exit 1; }
[ "$(shown reloaded hud/objective)" = "0 / 3" ] && [ "$(shown reloaded hud/level)" = "Level 1" ] ||
    { echo "FAIL: the objective reads $(shown reloaded hud/objective) on $(shown reloaded hud/level)"; exit 1; }
# The count says what it counts and what wins.
[ "$(shown reloaded hud/goal)" = "Kill 3 enemies to win" ] ||
    { echo "FAIL: the objective's count is not said what it is of (\"$(shown reloaded hud/goal)\")"; exit 1; }
echo "ok"
