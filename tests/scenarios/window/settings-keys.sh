#!/usr/bin/env bash
# Keys rebound in an earlier run: with the fire on F and the pause on P, F fires the gun in
# hand and the left button no longer does, and P pauses the level as Esc did.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

cat >"$WORK/level.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 0
pref Level 1
pref settings.key.fire 102
pref settings.key.pause 112
start GamePlay
frames 30
SCRIPT

# Started straight from here, so that the TERM signal that ends the run (a quit, to SDL)
# goes to the game itself once the keys are pressed, however busy the machine is.
"$LONGSHOT" --assets "$LONGSHOT_ASSETS" --save "$WORK/save" --script "$WORK/level.script" \
    --size 1280x720 --trace "$WORK/trace.jsonl" 2>/dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.5
xdotool mousemove --window "$window" 640 300 click 1  # the view takes the mouse
sleep 0.4
xdotool mousedown 1; sleep 0.15; xdotool mouseup 1   # no longer the fire
sleep 0.3
xdotool key p   # pauses
sleep 0.4
xdotool key p   # and goes on
sleep 0.4
xdotool mousemove --window "$window" 640 300 click 1
sleep 0.4
xdotool keydown f; sleep 0.15; xdotool keyup f
sleep 0.5
kill -TERM "$game_pid"
wait "$game_pid" || { echo "FAIL: the run ended with $?"; exit 1; }

python3 - "$WORK/trace.jsonl" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
shown = [(i, e["value"]) for i, e in enumerate(events) if e["kind"] == "shown" and e["object"] == "Canvas/PausePanel"]
if [v for _, v in shown][-2:] != [True, False]:
    sys.exit(f"FAIL: the key bound to the pause did not pause and resume the level ({shown})")
paused, resumed = shown[-2][0], shown[-1][0]
fired = [i for i, e in enumerate(events) if e["kind"] == "fire"]
if any(i < paused for i in fired):
    sys.exit("FAIL: the left button fired with the fire bound to F")
if not any(i > resumed for i in fired):
    sys.exit("FAIL: the key bound to the fire did not fire")
PY
echo "ok"
