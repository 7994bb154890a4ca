#!/usr/bin/env bash
# Without a display the game says so and ends with status 2; it never crashes, and the
# headless runner still plays.
set -euo pipefail
: "${LONGSHOT:?}" "${LONGSHOT_ASSETS:?}"
if ! "$LONGSHOT" --help | grep -q -- --screenshot; then
    echo "FAIL: $LONGSHOT was built without the window (run scripts/deps.sh)"; exit 1
fi
# SDL's probing of the system bus keeps a little memory until the end (see xvfb.bash).
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for mode in "--frames 1" "--screenshot $work/shot.png"; do
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$LONGSHOT" --assets "$LONGSHOT_ASSETS" \
        --save "$work/save" $mode 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || { echo "FAIL: $mode: status $status, 2 expected"; cat "$work/err"; exit 1; }
    grep -q "no display" "$work/err" || { echo "FAIL: $mode: no clear message"; cat "$work/err"; exit 1; }
    [ ! -e "$work/shot.png" ] || { echo "FAIL: a screenshot was written without a display"; exit 1; }
done

# A display that is named but not there.
status=0
DISPLAY=:987 "$LONGSHOT" --assets "$LONGSHOT_ASSETS" --save "$work/save" --frames 1 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && grep -q "no display" "$work/err" || { echo "FAIL: a missing X display: status $status"; cat "$work/err"; exit 1; }

printf 'start MainMenu\nframes 2\nexpect scene MainMenu\n' >"$work/menu.lss"
env -u DISPLAY "$LONGSHOT" run "$work/menu.lss" --assets "$LONGSHOT_ASSETS" >/dev/null
echo "ok"
