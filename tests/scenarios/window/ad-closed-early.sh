#!/usr/bin/env bash
# A rewarded video closed before its countdown has run pays nothing, and says so over the
# game once the card is gone.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

cat >"$WORK/video.script" <<'SCRIPT'
start MainMenu
frames 1
wait 1
call GamePlayManager.watch_video
frames 1
expect count sdk show:video:rewardedVideo 1
SCRIPT
shot card --script "$WORK/video.script" --frames 2 --ads delay=0.2
read -r close_x close_y < <($CHECK centre "$WORK/card.json" ad/close)
game --script "$WORK/video.script" --size 1280x720 --frames 180 --ads delay=0.2 \
    --trace "$WORK/trace.jsonl" --layout "$WORK/after.json" &
game_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.8
xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
wait "$game_pid"
if grep -q '"kind":"pref","key":"Cash","value":500' "$WORK/trace.jsonl"; then
    echo "FAIL: the video closed early paid"; exit 1
fi
notice=$(python3 -c 'import json,sys
ads = json.load(open(sys.argv[1]))["ads"]
print(next((a.get("text", "") for a in ads if a["path"] == "ad/notice"), ""))' "$WORK/after.json")
[ "$notice" = "Watch to the end to earn the reward" ] ||
    { echo "FAIL: closed early, the game says \"$notice\""; exit 1; }
$CHECK clear-of-ads "$WORK/after.json" 1
echo "ok"
