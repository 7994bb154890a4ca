#!/usr/bin/env bash
# Every way out of a pause gives the mouse back to the aim at once: after the pause panel's
# own Resume button, and after a second Esc, the mouse turns the view with no click first,
# and a click in the view fires.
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

game --script "$WORK/level.script" --size 1280x720 --frames 540 --trace "$WORK/trace.jsonl" \
    --layout "$WORK/played.json" 2>/dev/null &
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
xdotool mousemove_relative -- 100 0
sleep 0.4
xdotool key Escape
sleep 0.4
xdotool key Escape
sleep 0.4
xdotool mousemove_relative -- 100 0
sleep 0.4
xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
wait "$game_pid"

python3 - "$WORK/trace.jsonl" "$WORK/paused.json" "$WORK/played.json" <<'PY'
import json, math, sys
events = [json.loads(line) for line in open(sys.argv[1])]
panel = [e["value"] for e in events if e["kind"] == "shown" and e["object"] == "Canvas/PausePanel"]
if panel[-4:] != [True, False, True, False]:
    sys.exit(f"FAIL: Esc, the Resume button and Esc again did not pause and resume (pause panel: {panel})")
def yaw(path):
    f = json.load(open(path))["forward"]
    return math.degrees(math.atan2(f[0], f[2]))
# Two moves of 100 pixels at 0.12 degrees a pixel, one after each way out of the pause.
turned = (yaw(sys.argv[3]) - yaw(sys.argv[2]) + 180) % 360 - 180
if abs(turned - 24) > 1:
    sys.exit(f"FAIL: the mouse turned the view {turned:.1f} degrees after the two resumes, not 24 "
             "(12 means one way out of the pause left the mouse free)")
resumed = max(i for i, e in enumerate(events) if e["kind"] == "timescale" and e["value"] == 1)
if not any(i > resumed for i, e in enumerate(events) if e["kind"] == "fire"):
    sys.exit("FAIL: after Resume a click in the view did not take the mouse back to the aim")
PY
echo "ok"
