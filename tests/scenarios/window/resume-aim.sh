#!/usr/bin/env bash
# Every way out of a pause gives the mouse back to the aim: after Esc and the pause panel's
# own Resume button, a click on the view takes the mouse again and the next click fires.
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
# Where the Resume button is, from a shot of the paused level.
cp "$WORK/level.script" "$WORK/paused.script"
printf 'call GameManager.Pause\nframes 2\n' >>"$WORK/paused.script"
shot paused --script "$WORK/paused.script" --frames 1 --size 1280x720
read -r resume_x resume_y < <($CHECK centre "$WORK/paused.json" Canvas/PausePanel/ResumeButton)

game --script "$WORK/level.script" --size 1280x720 --frames 480 --trace "$WORK/trace.jsonl" 2>/dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.5
xdotool mousemove --window "$window" 640 300 click 1
sleep 0.4
xdotool key Escape
sleep 0.4
xdotool mousemove --window "$window" "$resume_x" "$resume_y" click 1
sleep 0.4
xdotool mousemove --window "$window" 640 300 click 1
sleep 0.4
xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
wait "$game_pid"

python3 - "$WORK/trace.jsonl" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
panel = [e["value"] for e in events if e["kind"] == "shown" and e["object"] == "Canvas/PausePanel"]
if panel[-2:] != [True, False]:
    sys.exit(f"FAIL: Esc and the Resume button did not pause and resume (pause panel: {panel})")
resumed = max(i for i, e in enumerate(events) if e["kind"] == "timescale" and e["value"] == 1)
if not any(i > resumed for i, e in enumerate(events) if e["kind"] == "fire"):
    sys.exit("FAIL: after Resume a click in the view did not take the mouse back to the aim")
PY
echo "ok"
