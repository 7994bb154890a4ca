#!/usr/bin/env bash
# The console shows the game's warnings and errors, and every line with --verbose; the log
# file keeps every line the game writes, the level's own information lines included.
source "$(dirname "$0")/xvfb.bash"
start_display
export XDG_STATE_HOME="$WORK/state"
log="$XDG_STATE_HOME/longshot/longshot.log"

game --start GamePlay --frames 30 --size 640x360 2>"$WORK/quiet.txt"
if grep -q '^info: ' "$WORK/quiet.txt"; then
    echo "FAIL: the console shows information lines:"; grep '^info: ' "$WORK/quiet.txt" | sort | uniq -c | head; exit 1
fi
# The weapon rack writes its first weapon ("info: 0") when the level loads.
grep -qE '^info: [0-9]+$' "$log" || { echo "FAIL: the log file lacks the level's line with the first weapon"; exit 1; }

game --start GamePlay --frames 30 --size 640x360 --verbose 2>"$WORK/verbose.txt"
grep -qE '^info: [0-9]+$' "$WORK/verbose.txt" || { echo "FAIL: --verbose does not show the information lines"; exit 1; }
[ -f "$XDG_STATE_HOME/longshot/longshot.old.log" ] || { echo "FAIL: the last run's log was not kept"; exit 1; }

# A warning still reaches the console: a save folder that is a file.
touch "$WORK/not-a-folder"
"$LONGSHOT" --assets "$LONGSHOT_ASSETS" --save "$WORK/not-a-folder" --start MainMenu --frames 5 \
    --size 640x360 2>"$WORK/warned.txt" || true
grep -q '^warning: ' "$WORK/warned.txt" || { echo "FAIL: a warning did not reach the console"; cat "$WORK/warned.txt"; exit 1; }
echo "ok"
