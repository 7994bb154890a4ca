#!/usr/bin/env bash
# A click on a button's rectangle in the window reaches the button's handlers, as the
# runner's `press` does; a click on a locked level's button reaches nothing.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

cat >"$WORK/levels.script" <<'SCRIPT'
start MainMenu
frames 2
call GamePlayManager.StartGame
frames 1
call GamePlayManager.ModeSelection
frames 1
call GamePlayManager.Selectthelevel
frames 2
SCRIPT

# Where the buttons are, from a shot of the same moment.
shot levels --script "$WORK/levels.script" --frames 2
read -r open_x open_y < <($CHECK centre "$WORK/levels.json" Canvas/MissionSelectionPanel/Grid/Level01)
read -r locked_x locked_y < <($CHECK centre "$WORK/levels.json" Canvas/MissionSelectionPanel/Grid/Level05)

game --script "$WORK/levels.script" --size 1280x720 --frames 480 --trace "$WORK/trace.jsonl" &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.3
xdotool mousemove --window "$window" "$locked_x" "$locked_y" click 1
sleep 0.3
xdotool mousemove --window "$window" "$open_x" "$open_y" click 1
# The run ends by itself after its frames.
wait "$game_pid"

# Level one's handler chose the level and showed the start button; level five is locked.
grep -q '"kind":"pref","key":"Level","value":0' "$WORK/trace.jsonl" ||
    { echo "FAIL: the click on level one did not reach its handler"; exit 1; }
grep -q '"kind":"shown","object":"Canvas/MissionSelectionPanel/StartButton","value":true' "$WORK/trace.jsonl" ||
    { echo "FAIL: the level's start button did not come up"; exit 1; }
if grep -q '"kind":"pref","key":"Level","value":4' "$WORK/trace.jsonl"; then
    echo "FAIL: a locked level's button was pressed"; exit 1
fi
echo "ok"
