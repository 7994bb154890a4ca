#!/usr/bin/env bash
# A click on a locked level's button says how to open it, under the grid and clear of the
# banners; the level stays locked and is not chosen.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

printf 'start MainMenu\nframes 2\ncall GamePlayManager.Selectthelevel\nframes 2\n' >"$WORK/missions.script"
shot missions --script "$WORK/missions.script" --frames 1 --size 1280x720
read -r x y < <($CHECK centre "$WORK/missions.json" Canvas/MissionSelectionPanel/Grid/Level04)
# Started straight from here, so that the TERM signal that ends the run (a quit, to SDL)
# goes to the game itself once the click is in.
"$LONGSHOT" --assets "$LONGSHOT_ASSETS" --save "$WORK/save" --script "$WORK/missions.script" \
    --size 1280x720 --layout "$WORK/clicked.json" --trace "$WORK/clicked.jsonl" 2>/dev/null &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$pid"; exit 1; }
sleep 0.4
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 0.5
kill -TERM "$pid"
wait "$pid" || { echo "FAIL: the run ended with $?"; exit 1; }
python3 - "$WORK/clicked.json" "$WORK/clicked.jsonl" "$WINDOW_TESTS" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[3])
import pngcheck
layout = json.load(open(sys.argv[1]))
items = {i["path"]: i for i in layout["items"]}
want = "Level 4 is locked: win level 3 to open it"
got = items.get("menu/locked-text", {}).get("text")
if got != want:
    sys.exit(f"FAIL: a click on a locked level says {got!r}, not {want!r}")
for anchor, banner in pngcheck.banner_rects(layout).items():
    if pngcheck.overlap(items["menu/locked"]["rect"], banner):
        sys.exit(f"FAIL: the banner at {anchor} would cover the locked level's notice")
if any('"key":"Level"' in line for line in open(sys.argv[2])):
    sys.exit("FAIL: the click on a locked level chose it")
PY
echo "ok"
