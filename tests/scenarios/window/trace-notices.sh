#!/usr/bin/env bash
# The window's --trace while the ad stand-ins deliver notices on their own thread: every
# record is one whole line of JSON, frames and times never run backwards, and the frames
# the window plays after a script go on counting from the script's. scripts/test.sh runs
# this under ThreadSanitizer too.
source "$(dirname "$0")/xvfb.bash"
start_display

# check_trace FILE MIN_LAST_FRAME [TEXT...]: the trace is whole and ordered, its last frame
# is at least MIN_LAST_FRAME, and each TEXT is in some record.
check_trace() {
    python3 - "$@" <<'PY'
import json, sys
path, least, wanted = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
frame, time = 0, 0.0
with open(path) as f:
    lines = f.read().splitlines()
for number, line in enumerate(lines, 1):
    try:
        record = json.loads(line)
    except ValueError:
        sys.exit(f"FAIL: {path}:{number} is not one JSON record: {line[:120]}")
    if record["frame"] < frame or record["time"] < time:
        sys.exit(f"FAIL: {path}:{number} goes back to frame {record['frame']} "
                 f"time {record['time']} after frame {frame} time {time}")
    frame, time = record["frame"], record["time"]
if frame < least:
    sys.exit(f"FAIL: {path}: the last record is of frame {frame}, not {least} or later")
for text in wanted:
    if not any(text in line for line in lines):
        sys.exit(f"FAIL: {path}: no record with {text}")
PY
}

echo "a fresh game: the menu asks for its ads, and their notices come while frames run"
game --start MainMenu --frames 90 --size 640x360 --ads delay=0.05 --trace "$WORK/fresh.jsonl"
check_trace "$WORK/fresh.jsonl" 2 \
    '"op":"enable","format":"analytics"' '"op":"load","format":"banner"'

echo "after a script: the notices' lines come from their thread, the window's frames count on"
cat >"$WORK/logs.script" <<'SCRIPT'
start MainMenu
set field AllAdsSettings.isShowLogs true
frames 2
SCRIPT
# The banner's load takes a second of the run's clock, and no window frame is counted as
# longer than 0.1 s: its notice comes 10 or more frames into the window's part.
game --script "$WORK/logs.script" --frames 90 --size 640x360 --ads delay=1 \
    --trace "$WORK/scripted.jsonl"
check_trace "$WORK/scripted.jsonl" 12 '"text":"BannerAd Loaded event received"'
echo "ok"
