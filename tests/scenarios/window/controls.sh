#!/usr/bin/env bash
# Playing a level with mouse and keyboard: a click on the open view gives the mouse to the
# aim and fires nothing, Esc pauses the level and Esc again resumes it, and once the view
# holds the mouse again a click fires the gun in hand.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

cat >"$WORK/level.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 0
pref Level 1
start GamePlay
frames 30
SCRIPT

game --script "$WORK/level.script" --size 1280x720 --frames 420 --trace "$WORK/trace.jsonl" 2>/dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.5
xdotool mousemove --window "$window" 640 300 click 1
sleep 0.5
xdotool key Escape
sleep 0.5
xdotool key Escape
sleep 0.5
xdotool mousemove --window "$window" 640 300 click 1
sleep 0.3
xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
wait "$game_pid"

python3 - "$WORK/trace.jsonl" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
panel = [e["value"] for e in events if e["kind"] == "shown" and e["object"] == "Canvas/PausePanel"]
scale = [e["value"] for e in events if e["kind"] == "timescale"]
if panel[-2:] != [True, False]:
    sys.exit(f"FAIL: Esc did not pause and resume the level (pause panel: {panel})")
if scale[-2:] != [0, 1]:
    sys.exit(f"FAIL: the time scale did not stop and start again ({scale})")
# With auto-fire off, only clicks fire: none before the pause (the click that took the
# mouse), some after the resume.
paused = next(i for i, e in enumerate(events) if e["kind"] == "shown" and e["object"] == "Canvas/PausePanel" and e["value"])
resumed = max(i for i, e in enumerate(events) if e["kind"] == "timescale" and e["value"] == 1)
fired = [i for i, e in enumerate(events) if e["kind"] == "fire"]
if any(i < paused for i in fired):
    sys.exit("FAIL: the click that gave the mouse to the aim fired")
if not any(i > resumed for i in fired):
    sys.exit("FAIL: a click in the view did not fire")
PY
echo "ok"
