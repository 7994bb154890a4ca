#!/usr/bin/env bash
# A session recorded from the player's own save, clicking the menu with ads arriving,
# plays again headless with the same trace and leaves the save alone; a replay whose ad
# notices no longer come when the recording's did says where; a recording of another
# version, or a broken one, is refused naming the file and the line.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

replay() { "$LONGSHOT" replay "$@" --assets "$LONGSHOT_ASSETS"; }
printf 'pref Cash 777\npref Level 2\nstart splash\nframes 1\n' |
    "$LONGSHOT" run - --save "$WORK/save" --assets "$LONGSHOT_ASSETS"
shot menu --start MainMenu --frames 2 --size 640x360
read -r play_x play_y < <($CHECK centre "$WORK/menu.json" Canvas/MainMenuPanel/PlayButton)

game --start MainMenu --size 640x360 --frames 150 --ads delay=0.2 \
    --trace "$WORK/window.jsonl" --record "$WORK/session.replay" 2>"$WORK/window.err" &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.4
xdotool mousemove --window "$window" "$play_x" "$play_y" click 1
wait "$game_pid" || { echo "FAIL: the recorded session failed"; cat "$WORK/window.err"; exit 1; }
python3 - "$WORK/session.replay" "$WORK/window.jsonl" <<'PY'
import json, sys
header = json.loads(open(sys.argv[1]).readline())
if header["prefs"].get("Cash") != 777 or header["ads"] != ["delay=0.2"]:
    sys.exit(f"FAIL: the header lacks the save or the ad settings: {header}")
if not any('"object":"Canvas/MainMenuPanel"' in line and '"value":false' in line for line in open(sys.argv[2])):
    sys.exit("FAIL: the click on Play did not reach the menu")
PY

echo "headless, the same trace, and the save untouched"
before=$(sha1sum "$WORK/save/prefs.sqlite3")
mv "$WORK/save" "$WORK/kept"  # a replay plays from its header, not from a save
replay "$WORK/session.replay" --trace "$WORK/headless.jsonl"
mv "$WORK/kept" "$WORK/save"
cmp "$WORK/window.jsonl" "$WORK/headless.jsonl" || { echo "FAIL: the headless replay's trace differs"; exit 1; }
[ "$(sha1sum "$WORK/save/prefs.sqlite3")" = "$before" ] || { echo "FAIL: the replay changed the save"; exit 1; }

echo "a replay that parts from its recording says where"
python3 - "$WORK/session.replay" "$WORK/drifted.replay" <<'PY'
import json, sys
lines = open(sys.argv[1]).read().splitlines()
checks = [i for i, l in enumerate(lines) if l.startswith('{"after":')]
if not checks:
    sys.exit("FAIL: the recording holds no ad notices")
line = json.loads(lines[checks[0]])
line["notices"] += 1
lines[checks[0]] = json.dumps(line, separators=(",", ":"))
open(sys.argv[2], "w").write("\n".join(lines) + "\n")
print(line["after"], file=open(sys.argv[2] + ".frame", "w"))
PY
status=0
replay "$WORK/drifted.replay" 2>"$WORK/drifted.err" || status=$?
[ "$status" = 1 ] || { echo "FAIL: a replay that drifted ended with status $status, not 1"; exit 1; }
grep -q "drifted.replay: frame $(cat "$WORK/drifted.replay.frame"): the replay no longer follows the recording" "$WORK/drifted.err" \
    || { echo "FAIL: the drift was not told"; cat "$WORK/drifted.err"; exit 1; }

echo "a session killed as it plays leaves its frames, and they play"
game --start MainMenu --size 640x360 --record "$WORK/killed.replay" 2>/dev/null &
game_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' >/dev/null
sleep 0.5
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
frames=$(grep -c '^{"f":' "$WORK/killed.replay" || true)
[ "$frames" -ge 10 ] || { echo "FAIL: a killed session left $frames frames"; exit 1; }
replay "$WORK/killed.replay" --trace "$WORK/killed.jsonl" 2>"$WORK/killed.err" \
    || { echo "FAIL: the killed session's recording did not play"; cat "$WORK/killed.err"; exit 1; }

echo "another version, or a broken file: a clear refusal"
refused() {  # refused NAME LINE TEXT: the recording NAME is refused, status 2, naming the line
    local status=0
    replay "$WORK/$1" --trace "$WORK/refused.jsonl" 2>"$WORK/refused.err" || status=$?
    [ "$status" = 2 ] || { echo "FAIL: $1: status $status, not 2"; exit 1; }
    grep -F "$WORK/$1:$2: " "$WORK/refused.err" | grep -qF "$3" \
        || { echo "FAIL: $1 did not say \"$1:$2: ... $3\""; cat "$WORK/refused.err"; exit 1; }
}
sed '1s/"version":"[^"]*"/"version":"0.0.1"/' "$WORK/session.replay" >"$WORK/old.replay"
refused old.replay 1 "recorded by longshot 0.0.1 in replay format 1"
sed '1s/"format":1/"format":9/' "$WORK/session.replay" >"$WORK/format.replay"
refused format.replay 1 "in replay format 9"
tail -n +2 "$WORK/session.replay" >"$WORK/headerless.replay"
refused headerless.replay 1 "this is not a Longshot recording"
third=$(grep -n '^{"f":' "$WORK/session.replay" | sed -n 3p | cut -d: -f1)  # a frame's line
sed "${third}s/.*/{\"f\":3,\"dt\":/" "$WORK/session.replay" >"$WORK/broken.replay"
refused broken.replay "$third" "not a line of JSON"
sed "${third}s/\"dt\":[^,}]*/\"dt\":\"soon\"/" "$WORK/session.replay" >"$WORK/number.replay"
refused number.replay "$third" '"dt" is not a number'
echo "ok"
