#!/usr/bin/env bash
# What the game controllers have to say goes to the run's log with the window's other
# messages (a bug report carries the log, not the console): a controller plugged in is named
# there and one unplugged told, and neither is shown on the console unasked.
source "$(dirname "$0")/xvfb.bash"
start_display
export SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1

printf '0 pad attach\n10 pad detach\n' >"$WORK/plug.input"
shot plug --frames 20 --test-input "$WORK/plug.input" 2>"$WORK/console.txt"
log="$WORK/state/longshot/longshot.screenshot.log"
[ -f "$log" ] || { echo "FAIL: the run kept no log"; exit 1; }
grep -q 'a game controller was plugged in: .* (1 connected)' "$log" ||
    { echo "FAIL: the log does not name the controller plugged in:"; cat "$log"; exit 1; }
grep -q 'a game controller was unplugged (0 connected)' "$log" ||
    { echo "FAIL: the log does not tell the controller unplugged:"; cat "$log"; exit 1; }
if grep -q 'game controller' "$WORK/console.txt"; then
    echo "FAIL: the controller's news went to the console:"; cat "$WORK/console.txt"; exit 1
fi
echo "ok"
