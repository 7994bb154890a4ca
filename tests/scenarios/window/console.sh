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
# The weapon rack writes its first weapon ("info: 3") when the level loads; the log file
# stamps every line and says what the bare number is.
stamp='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}[.][0-9]{3}'
grep -qE "^$stamp info: [0-9]+ \(the first weapon's place in the rack\)$" "$log" ||
    { echo "FAIL: the log file lacks the level's line with the first weapon"; cat "$log"; exit 1; }
unstamped=$(grep -cvE "^$stamp (info|warning|error): " "$log" || true)
[ "$unstamped" -eq 0 ] || { echo "FAIL: $unstamped lines of the log have no stamp"; cat "$log"; exit 1; }

game --start GamePlay --frames 30 --size 640x360 --verbose 2>"$WORK/verbose.txt"
grep -qE "^info: [0-9]+ \(the first weapon's place in the rack\)$" "$WORK/verbose.txt" ||
    { echo "FAIL: --verbose does not show the information lines"; exit 1; }
[ -f "$XDG_STATE_HOME/longshot/longshot.old.log" ] || { echo "FAIL: the last run's log was not kept"; exit 1; }

# A warning still reaches the console: a save folder that is a file.
touch "$WORK/not-a-folder"
"$LONGSHOT" --assets "$LONGSHOT_ASSETS" --save "$WORK/not-a-folder" --start MainMenu --frames 5 \
    --size 640x360 2>"$WORK/warned.txt" || true
grep -q '^warning: ' "$WORK/warned.txt" || { echo "FAIL: a warning did not reach the console"; cat "$WORK/warned.txt"; exit 1; }

# A run that only takes a picture writes a log of its own and moves no run's log along.
cp "$log" "$WORK/latest.log"
game --start MainMenu --size 640x360 --screenshot "$WORK/shot.png" 2>/dev/null
cmp -s "$log" "$WORK/latest.log" || { echo "FAIL: a screenshot run replaced the latest log"; exit 1; }
[ -f "$XDG_STATE_HOME/longshot/longshot.screenshot.log" ] ||
    { echo "FAIL: the screenshot run kept no log of its own"; exit 1; }

# A scripted run keeps a log like any other, and a warning printed while the game runs (no
# sound device) is in it too.
printf 'start MainMenu\nframes 5\n' >"$WORK/menu.lss"
SDL_AUDIODRIVER=no-such-driver game --script "$WORK/menu.lss" --frames 5 --size 640x360 2>"$WORK/err.txt"
! cmp -s "$log" "$WORK/latest.log" || { echo "FAIL: the scripted run wrote no log"; exit 1; }
grep -qE "^$stamp warning: .*playing without sound$" "$log" ||
    { echo "FAIL: the sound device's warning is not in the log"; cat "$log"; cat "$WORK/err.txt"; exit 1; }
echo "ok"
