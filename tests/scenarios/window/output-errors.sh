#!/usr/bin/env bash
# What the window is asked to write but cannot (stats to a folder, a trace on a full disk)
# ends the run with status 1 and a message; sizes and frame counts out of range are usage
# errors that state their limits.
source "$(dirname "$0")/xvfb.bash"
start_display

status=0
game --start MainMenu --frames 2 --stats "$WORK" 2>"$WORK/err" || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status for stats to a folder"; cat "$WORK/err"; exit 1; }
grep -q "the stats could not be written: $WORK: Is a directory" "$WORK/err" || { echo "FAIL: stats message"; cat "$WORK/err"; exit 1; }

status=0
game --start MainMenu --frames 2 --trace /dev/full 2>"$WORK/err" || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status for a trace on a full disk"; cat "$WORK/err"; exit 1; }
grep -q "the trace could not be written to the file /dev/full: No space left on device" "$WORK/err" || { echo "FAIL: trace message"; cat "$WORK/err"; exit 1; }

usage() {
    local want=$1; shift
    local status=0
    game "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq 2 ] || { echo "FAIL: status $status for $*"; cat "$WORK/err"; exit 1; }
    grep -qF -- "$want" "$WORK/err" || { echo "FAIL: no \"$want\" for $*"; cat "$WORK/err"; exit 1; }
    [ "$(wc -c <"$WORK/err")" -lt 200 ] || { echo "FAIL: a long message for $*"; cat "$WORK/err"; exit 1; }
}
usage "each side 1 to 8192 and 7680x4320 pixels at most" --size 16384x16384 --screenshot "$WORK/big.png"
usage "each side 1 to 8192 and 7680x4320 pixels at most" --size 8192x8192 --screenshot "$WORK/big.png"
usage "--frames: takes a whole number 0..2147483647, not -1" --frames -1
usage "--frames: takes a whole number 0..2147483647, not 1e9999" --frames 1e9999
[ ! -e "$WORK/big.png" ] || { echo "FAIL: a refused screenshot was written"; exit 1; }

echo "ok"
