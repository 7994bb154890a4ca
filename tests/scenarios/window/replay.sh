#!/usr/bin/env bash
# A window session played with mouse and keys (a kill, a pause) and recorded plays again
# headless with the very same trace, and in the window at another speed with it too; a
# recording cut off inside a line plays to its last whole frame.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

replay() { "$LONGSHOT" replay "$@" --assets "$LONGSHOT_ASSETS"; }
# One enemy is a hit from death, in the middle of the view.
cat >"$WORK/level.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 0
pref Level 1
start GamePlay
frames 30
aim enemy
hit body 99
frames 2
SCRIPT

game --script "$WORK/level.script" --size 640x360 --frames 200 \
    --trace "$WORK/window.jsonl" --record "$WORK/session.replay" 2>"$WORK/window.err" &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.5
xdotool mousemove --window "$window" 320 150 click 1  # the view takes the mouse
sleep 0.3
xdotool click 1  # the shot
sleep 0.3
xdotool mousemove_relative -- 25 -10
xdotool key 2 r
sleep 0.2
xdotool key Escape
sleep 0.3
xdotool key Escape
wait "$game_pid" || { echo "FAIL: the recorded session failed"; cat "$WORK/window.err"; exit 1; }

python3 - "$WORK/window.jsonl" "$WORK/session.replay" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
def shown(path):
    return [e["value"] for e in events if e["kind"] == "shown" and e["object"] == path]
if True not in shown("Canvas/UICanvesOne/kill_stiker") + shown("Canvas/UICanvesOne/headshot_sticker"):
    sys.exit("FAIL: the session's shot killed no enemy")
if shown("Canvas/PausePanel")[-2:] != [True, False]:
    sys.exit("FAIL: the session did not pause and go on")
lines = [json.loads(line) for line in open(sys.argv[2])]
frames = [l for l in lines[1:] if "f" in l]
for key in ("look", "shot", "pause", "press", "reload"):
    if not any(key in f for f in frames):
        sys.exit(f"FAIL: the recording holds no frame with {key}")
PY

echo "headless, the replay's trace is the session's"
replay "$WORK/session.replay" --trace "$WORK/headless.jsonl"
cmp "$WORK/window.jsonl" "$WORK/headless.jsonl" || { echo "FAIL: the headless replay's trace differs"; exit 1; }

echo "in the window at 4x, with a pause, the same"
game --replay "$WORK/session.replay" --trace "$WORK/shown.jsonl" 2>"$WORK/shown.err" &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot replay' | head -1)
[ -n "$window" ] || { echo "FAIL: the replay's window did not open"; kill "$game_pid"; exit 1; }
xdotool key --window "$window" plus plus space
timeout 5 xdotool search --sync --name 'replay 4x \(paused' >/dev/null \
    || { echo "FAIL: the title does not tell the speed and the pause"; kill "$game_pid"; exit 1; }
sleep 0.3
xdotool key --window "$window" space
wait "$game_pid" || { echo "FAIL: the replay in the window failed"; cat "$WORK/shown.err"; exit 1; }
cmp "$WORK/window.jsonl" "$WORK/shown.jsonl" || { echo "FAIL: the window's replay trace differs"; exit 1; }

echo "cut off inside a line, it plays to its last whole frame"
lines=$(wc -l <"$WORK/session.replay")
keep=$((lines / 2))
{ head -n "$keep" "$WORK/session.replay"; sed -n "$((keep + 1))p" "$WORK/session.replay" | head -c 9; } >"$WORK/cut.replay"
whole=$(head -n "$keep" "$WORK/session.replay" | grep -c '^{"f":' || true)
replay "$WORK/cut.replay" --trace "$WORK/cut.jsonl" 2>"$WORK/cut.err"
grep -q "cut.replay:$((keep + 1)): the last line is cut short.*playing the $whole whole frames" "$WORK/cut.err" \
    || { echo "FAIL: no notice of the cut line"; cat "$WORK/cut.err"; exit 1; }
replay "$WORK/session.replay" --until "$whole" --trace "$WORK/until.jsonl"
cmp "$WORK/cut.jsonl" "$WORK/until.jsonl" || { echo "FAIL: the cut recording did not play its whole frames"; exit 1; }

echo "ok"
