#!/usr/bin/env bash
# The window keeps its log in $XDG_STATE_HOME/longshot: each start moves the older runs up
# (longshot.1.log ...) and the oldest beyond four files goes. A log folder that cannot be
# made is told and the game plays on. The scripted runner writes no log file.
source "$(dirname "$0")/xvfb.bash"
start_display

LOGS="$XDG_STATE_HOME/longshot"
start() { game --frames 2 2>"$WORK/err" || { echo "FAIL: the window did not run"; cat "$WORK/err"; exit 1; }; }

# Every line the console showed is in the file, after the time; the file opens saying where
# the data and the store are.
game --frames 60 --ads delay=0 2>"$WORK/err" || { echo "FAIL: the window did not run"; cat "$WORK/err"; exit 1; }
grep -qE "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]+ info: Longshot starts: data .*, store $WORK/save\$" \
    "$LOGS/longshot.log" || { echo "FAIL: the log does not open with the run's folders"; cat "$LOGS/longshot.log"; exit 1; }
while IFS= read -r line; do
    [[ "$line" =~ ^(info|warning|error):\  ]] || continue
    grep -qF " $line" "$LOGS/longshot.log" || { echo "FAIL: '$line' is missing from the log file"; exit 1; }
done <"$WORK/err"
echo "the first run" >>"$LOGS/longshot.log"

# After each further start: which file holds the first run's line, and how many files there are.
for expected in "1 2" "2 3" "3 4" "gone 4"; do
    start
    read -r age count <<<"$expected"
    files=$(ls "$LOGS" | wc -l)
    holder=$(cd "$LOGS" && grep -l "the first run" -- * || true)
    want=$([ "$age" = gone ] && echo "" || echo "longshot.$age.log")
    [ "$files" -eq "$count" ] && [ "$holder" = "$want" ] || {
        echo "FAIL: expected the first run in '${want}' of $count files, found it in '$holder' of $files"
        ls -la "$LOGS"; exit 1; }
    if grep -q "the first run" "$LOGS/longshot.log"; then echo "FAIL: the new run's log was not started afresh"; exit 1; fi
done

# A log folder that cannot be made: said once, and the game runs.
touch "$WORK/a-file"
XDG_STATE_HOME="$WORK/a-file" game --frames 2 2>"$WORK/err.blocked" ||
    { echo "FAIL: the game did not run without its log folder"; cat "$WORK/err.blocked"; exit 1; }
grep -qF "$WORK/a-file/longshot" "$WORK/err.blocked" ||
    { echo "FAIL: the missing log folder was not named"; cat "$WORK/err.blocked"; exit 1; }

# The runner's contract: no files besides the store and the trace.
XDG_STATE_HOME="$WORK/runner-state" "$LONGSHOT" run - --assets "$LONGSHOT_ASSETS" --save "$WORK/save" \
    <<<"start splash" >/dev/null
[ ! -e "$WORK/runner-state" ] || { echo "FAIL: the scripted runner wrote a log file"; exit 1; }
echo "ok"
