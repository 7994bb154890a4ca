#!/usr/bin/env bash
# The window finds its data as the runner does: LONGSHOT_ASSETS over the data beside the
# binary, --assets over both; a folder without scenes is refused, naming it.
source "$(dirname "$0")/xvfb.bash"
start_display

status=0
LONGSHOT_ASSETS="$WORK/nowhere" "$LONGSHOT" --save "$WORK/save" --frames 1 2>"$WORK/err" || status=$?
[ "$status" -eq 2 ] && grep -qF "$WORK/nowhere" "$WORK/err" || {
    echo "FAIL: the window did not take its data from LONGSHOT_ASSETS (status $status)"; cat "$WORK/err"; exit 1; }

cp -r "$LONGSHOT_ASSETS" "$WORK/copy"
LONGSHOT_ASSETS="$WORK/copy" "$LONGSHOT" --save "$WORK/save" --screenshot "$WORK/env.png" ||
    { echo "FAIL: the window did not start from the data in LONGSHOT_ASSETS"; exit 1; }
$CHECK not-blank "$WORK/env.png"

LONGSHOT_ASSETS="$WORK/nowhere" "$LONGSHOT" --assets "$WORK/copy" --save "$WORK/save" --frames 1 ||
    { echo "FAIL: --assets did not win over LONGSHOT_ASSETS in the window"; exit 1; }
echo "ok"
