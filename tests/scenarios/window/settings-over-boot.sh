#!/usr/bin/env bash
# `--settings PAGE` opens the sheet over the boot screen: it stays up when the menu comes,
# until it is closed, and each change is saved as it is made, over the boot screen and over
# the menu alike.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

shot sheet --settings sound --frames 2 --size 1280x720
read -r minus_x minus_y < <($CHECK centre "$WORK/sheet.json" Settings/settings.volume.master/Minus)
rm -rf "$WORK/save"
# Started straight from here, so that the TERM signal that ends the run (a quit, to SDL)
# goes to the game itself once both clicks are in.
"$LONGSHOT" --assets "$LONGSHOT_ASSETS" --save "$WORK/save" --settings sound --size 1280x720 \
    --trace "$WORK/trace.jsonl" --layout "$WORK/end.json" 2>/dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.3
xdotool mousemove --window "$window" "$minus_x" "$minus_y" click 1
# The boot screen lasts 3 s: the second click waits for the menu, however busy the machine.
for _ in $(seq 1 200); do
    grep -q '"kind":"scene","name":"MainMenu"' "$WORK/trace.jsonl" 2>/dev/null && break
    sleep 0.05
done
sleep 0.3
xdotool mousemove --window "$window" "$minus_x" "$minus_y" click 1
sleep 0.4
kill -TERM "$game_pid"
wait "$game_pid" || { echo "FAIL: the run ended with $?"; exit 1; }
python3 - "$WORK/trace.jsonl" "$WORK/end.json" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
menu = next(i for i, e in enumerate(events) if e["kind"] == "scene" and e["name"] == "MainMenu")
writes = [(i, e["value"]) for i, e in enumerate(events)
          if e["kind"] == "pref" and e["key"] == "settings.volume.master"]
if [v for _, v in writes] != [95, 90] or not writes[0][0] < menu < writes[1][0]:
    sys.exit(f"FAIL: the master volume was written {writes} (the menu came at event {menu}); "
             "expected 95 over the boot screen, then 90 over the menu")
paths = [i["path"] for i in json.load(open(sys.argv[2]))["items"]]
if "Settings/Done" not in paths:
    sys.exit("FAIL: the settings sheet opened at start went away with the boot screen")
PY
printf 'expect pref settings.volume.master 90\n' | "$LONGSHOT" run - --save "$WORK/save" ||
    { echo "FAIL: the master volume set on the sheet was not kept in the save"; exit 1; }
echo "ok"
