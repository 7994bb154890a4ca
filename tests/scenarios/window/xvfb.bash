# Sourced by the window scenarios: checks that the window can be tested here, starts a
# private Xvfb display for the test and stops it when the test ends.
set -euo pipefail

WINDOW_TESTS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
CHECK="python3 $WINDOW_TESTS/pngcheck.py"
WORK="$(mktemp -d)"
XVFB_PID=""

finish() {
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap finish EXIT
[ -n "${KEEP_SHOTS:-}" ] && trap "cp -r \"\$WORK\"/. \"\$KEEP_SHOTS\"; finish" EXIT

: "${LONGSHOT:?LONGSHOT must name the game binary}"
: "${LONGSHOT_ASSETS:?LONGSHOT_ASSETS must name the scene data folder}"
if ! "$LONGSHOT" --help | grep -q -- --screenshot; then
    echo "FAIL: $LONGSHOT was built without the window (SDL2, SDL2_ttf, SDL2_mixer, OpenGL, libpng: run scripts/deps.sh)"
    exit 1
fi
if ! command -v Xvfb >/dev/null; then
    echo "FAIL: Xvfb is not installed (scripts/deps.sh installs it)"
    exit 1
fi

# The window's log files go to the test's own folder, never the user's.
export XDG_STATE_HOME="$WORK/state"

# Sound goes nowhere, but through the real mixer.
export SDL_AUDIODRIVER=dummy
# In sanitizer builds: the OpenGL driver is unloaded before the leak check runs, so what it
# keeps cannot be told from the game's; the leak check of the game's own code is the other
# scenarios' and the unit tests'.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

start_display() {
    # Xvfb picks a free display itself and writes its number: tests that start displays in
    # parallel never race for the same one.
    local fifo="$WORK/display"
    Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$fifo" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local n=""
    for _ in $(seq 1 200); do
        # The number is complete once its line has ended.
        [ "$(wc -l <"$fifo" 2>/dev/null || echo 0)" -ge 1 ] && n=$(tr -dc '0-9' <"$fifo")
        [ -n "$n" ] && [ -e "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if [ -n "$n" ] && [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        export DISPLAY=":$n"
        return 0
    fi
    echo "FAIL: no Xvfb display could be started"; cat "$WORK/xvfb.log"
    exit 1
}

# longshot with the test's own save folder and the game's scenes.
game() {
    "$LONGSHOT" --assets "${GAME_ASSETS:-$LONGSHOT_ASSETS}" --save "$WORK/save" "$@"
}

# A screenshot and its layout: shot NAME [window options...]
shot() {
    local name=$1; shift
    game --screenshot "$WORK/$name.png" --layout "$WORK/$name.json" "$@"
}

# The controller's focus frame is drawn in white along the top of its place in shot NAME's
# layout: expect_focus_frame NAME
expect_focus_frame() {
    local x y
    read -r x y < <(python3 -c 'import json,sys
r = next(i["rect"] for i in json.load(open(sys.argv[1]))["items"] if i["path"] == "pad/focus")
print(int(r[0] + r[2] / 2), int(r[1] + 1))' "$WORK/$1.json")
    [ "$($CHECK pixel "$WORK/$1.png" "$x" "$y")" = "255 255 255" ] ||
        { echo "FAIL: no focus frame drawn at $x,$y in $1 ($($CHECK pixel "$WORK/$1.png" "$x" "$y"))"; exit 1; }
}
