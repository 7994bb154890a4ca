#!/usr/bin/env bash
# A session that plays with its own keys, Reload on T from the save and then on Y from the
# Keys page, plays again headless with the very same trace and no word against the keys; a
# replay whose trace parts from the recording's (a shot left out) says so and exits 1.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

replay() { "$LONGSHOT" replay "$@" --assets "$LONGSHOT_ASSETS"; }
cat >"$WORK/level.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 0
pref Level 1
pref settings.key.reload 116
start GamePlay
frames 30
look 0 60
SCRIPT
shot keys --script "$WORK/level.script" --settings keys --size 1280x720
read -r key_x key_y < <($CHECK centre "$WORK/keys.json" Settings/settings.key.reload/Key)
read -r done_x done_y < <($CHECK centre "$WORK/keys.json" Settings/Done)

# Started straight from here, so that the TERM signal that ends the session (a quit, to
# SDL) goes to the game itself once the keys are pressed, however busy the machine is.
"$LONGSHOT" --assets "$LONGSHOT_ASSETS" --save "$WORK/save" --script "$WORK/level.script" \
    --settings keys --size 1280x720 --trace "$WORK/window.jsonl" \
    --record "$WORK/session.replay" 2>"$WORK/window.err" &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.6
xdotool mousemove --window "$window" "$key_x" "$key_y" click 1
sleep 0.3
xdotool key y
sleep 0.3
xdotool mousemove --window "$window" "$done_x" "$done_y" click 1
sleep 0.3
xdotool mousemove --window "$window" 640 360 click 1  # the view takes the mouse
sleep 0.3
xdotool click 1  # a shot into the sky
sleep 0.4
xdotool key y    # and the reload, on the key set on the sheet
sleep 0.5
kill -TERM "$game_pid"
wait "$game_pid" || { echo "FAIL: the recorded session failed"; cat "$WORK/window.err"; exit 1; }

python3 - "$WORK/window.jsonl" "$WORK/session.replay" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
if not any(e["kind"] == "pref" and e["key"] == "settings.key.reload" and e["value"] == ord("y") for e in events):
    sys.exit("FAIL: the Keys page did not bind the reload to Y")
if not any(e["kind"] == "fire" for e in events):
    sys.exit("FAIL: the session's shot did not fire")
frames = [json.loads(l) for l in open(sys.argv[2]) if l.startswith('{"f":')]
if not any("reload" in f for f in frames):
    sys.exit("FAIL: the key bound to the reload did not reload")
PY

echo "headless, with the session's keys, the same trace"
replay "$WORK/session.replay" --trace "$WORK/headless.jsonl" 2>"$WORK/headless.err" ||
    { echo "FAIL: the replay failed"; cat "$WORK/headless.err"; exit 1; }
if grep -q 'not a key or mouse input' "$WORK/headless.err" "$WORK/headless.jsonl"; then
    echo "FAIL: the replay spoke against the saved keys"; grep -h 'not a key' "$WORK/headless.err" "$WORK/headless.jsonl"; exit 1
fi
cmp "$WORK/window.jsonl" "$WORK/headless.jsonl" || { echo "FAIL: the headless replay's trace differs"; exit 1; }

echo "a replay whose trace parts from the recording says so"
python3 - "$WORK/session.replay" "$WORK/parted.replay" <<'PY'
import json, sys
out = []
for line in open(sys.argv[1]).read().splitlines():
    if line.startswith('{"f":'):
        frame = json.loads(line)
        frame.pop("shot", None)
        frame.pop("fire", None)
        line = json.dumps(frame, separators=(",", ":"))
    out.append(line)
open(sys.argv[2], "w").write("\n".join(out) + "\n")
PY
status=0
replay "$WORK/parted.replay" 2>"$WORK/parted.err" || status=$?
[ "$status" = 1 ] || { echo "FAIL: a replay that parted from its recording ended with status $status, not 1"; cat "$WORK/parted.err"; exit 1; }
grep -q "parted.replay: frame [0-9]*: the replay no longer follows the recording (its trace parts" "$WORK/parted.err" \
    || { echo "FAIL: the parting was not told"; cat "$WORK/parted.err"; exit 1; }
echo "ok"
