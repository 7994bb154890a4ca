#!/usr/bin/env bash
# The display settings: the window size and vertical sync kept from an earlier run are the
# next start's, a damaged size reads as the default with a warning, and F11's full screen is
# written to the store and comes back at the next start.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

# started NAME [pref lines...]: a short menu run from a store holding those settings.
started() {
    local name=$1; shift
    { for line in "$@"; do echo "pref $line"; done; echo "start MainMenu"; } >"$WORK/$name.script"
    game --script "$WORK/$name.script" --frames 40 --stats "$WORK/$name.stats" \
        --trace "$WORK/$name.trace" 2>/dev/null || { echo "FAIL: the $name run ended with $?"; exit 1; }
}

# name | settings kept | width height fullscreen vsync | warned about
cases=(
    "defaults||1280 720 False False|"
    "small-synced|settings.window.width 960;settings.window.height 540;settings.vsync 1|960 540 False True|"
    "damaged|settings.window.width 99999;settings.window.height 540;settings.vsync 9|1280 540 False False|settings.window.width settings.vsync"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name kept wanted warned <<<"$case"
    IFS=';' read -r -a prefs <<<"$kept"
    rm -rf "$WORK/save"
    started "$name" "${prefs[@]}"
    python3 - "$WORK/$name.stats" "$WORK/$name.trace" "$name" $wanted $warned <<'PY' || exit 1
import json, sys
stats, trace, name, width, height, full, vsync = sys.argv[1:8]
warned = sys.argv[8:]
s = json.load(open(stats))
warnings = [json.loads(l)["text"] for l in open(trace) if '"warning"' in l]
# A display without vertical sync (Xvfb's) says so; then the frames go on without it.
synced = s["vsync"] or any("cannot turn vertical sync on" in w for w in warnings)
got = (s["width"], s["height"], s["fullscreen"], synced)
want = (int(width), int(height), full == "True", vsync == "True")
if got != want:
    sys.exit(f"FAIL ({name}): the window is {got}, not {want}")
for key in warned:
    if not any(key in w for w in warnings):
        sys.exit(f"FAIL ({name}): no warning names {key}: {warnings}")
PY
done

# F11 fills the screen, and the next start remembers it.
rm -rf "$WORK/save"
printf 'start MainMenu\n' >"$WORK/menu.script"
"$LONGSHOT" --assets "$LONGSHOT_ASSETS" --save "$WORK/save" --script "$WORK/menu.script" 2>/dev/null &
pid=$!  # the game itself: the TERM signal below is its quit
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$pid"; exit 1; }
sleep 0.4
xdotool key F11
sleep 0.5
kill -TERM "$pid"
wait "$pid" || { echo "FAIL: the F11 run ended with $?"; exit 1; }
printf 'expect pref settings.fullscreen 1\n' >"$WORK/full.lss"
"$LONGSHOT" run "$WORK/full.lss" --save "$WORK/save" --assets "$LONGSHOT_ASSETS" ||
    { echo "FAIL: F11's full screen was not written to the store"; exit 1; }
game --script "$WORK/menu.script" --frames 40 --stats "$WORK/again.stats" 2>/dev/null
python3 - "$WORK/again.stats" <<'PY'
import json, sys
if not json.load(open(sys.argv[1]))["fullscreen"]:
    sys.exit("FAIL: the next start did not come back full screen")
PY
echo "ok"
