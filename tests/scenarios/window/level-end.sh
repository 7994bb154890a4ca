#!/usr/bin/env bash
# The end of a level as it is drawn: the time-up panel's title, figures and buttons stay
# clear and pressable beside a health offer that opens over the running level; the win
# panel shows three star places, the earned ones filled; the mission grid stands centred.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

echo "time up, then the health offer: the time-up panel's strips are clear"
cat >"$WORK/timeup.script" <<'SCRIPT'
pref Level 0
start GamePlay
frames 2
kill head
set field Timer.timeRemaining 0.1
frames 20
damage 200
frames 2
expect visible PlayerVitals.BuyingHealthPanel true
expect timescale 0
SCRIPT
shot timeup --script "$WORK/timeup.script" --frames 2 --size 1280x720
python3 - "$WORK/timeup.png" "$WORK/timeup.json" "$WINDOW_TESTS" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[3])
import pngcheck
picture, layout = pngcheck.read_png(sys.argv[1]), json.load(open(sys.argv[2]))
items = {i["path"]: i for i in layout["items"]}
# The figures the loss panel shows, on the time-up panel too.
for name, want in (("Kills", "1"), ("Cash", "150"), ("Headshots", "1")):
    got = items.get("Canvas/TimeUpPanel/" + name, {}).get("text")
    if got != want:
        sys.exit(f"FAIL: the time-up panel's {name} reads {got!r}, not {want}")
# Its buttons show their own colour: no shade of the offer lies over them.
for button in ("RetryButton", "HomeButton"):
    item = items["Canvas/TimeUpPanel/" + button]
    x, y, w, h = item["rect"]
    got = picture.pixel(x + 8, y + h / 2)
    if not pngcheck.close(got, item["colour"], 4):
        sys.exit(f"FAIL: the time-up panel's {button} is drawn {got}, not its {item['colour'][:3]}: "
                 "something of the offer lies over it")
PY
read -r retry_x retry_y < <($CHECK centre "$WORK/timeup.json" Canvas/TimeUpPanel/RetryButton)
game --script "$WORK/timeup.script" --size 1280x720 --frames 150 --trace "$WORK/trace.jsonl" 2>/dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.3
xdotool mousemove --window "$window" "$retry_x" "$retry_y" click 1
wait "$game_pid"
[ "$(grep -c '"kind":"scene","name":"GamePlay"' "$WORK/trace.jsonl")" -eq 2 ] ||
    { echo "FAIL: the time-up panel's Retry, clicked beside the offer, did not start the level again"; exit 1; }

echo "the win panel: three star places, one earned"
printf 'pref Level 0\nstart GamePlay\nframes 2\nkill\nkill\nhp 100\nkill\nwait 3\n' >"$WORK/win.script"
shot win --script "$WORK/win.script" --frames 1 --size 1280x720
python3 - "$WORK/win.png" "$WORK/win.json" "$WINDOW_TESTS" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[3])
import pngcheck
picture, layout = pngcheck.read_png(sys.argv[1]), json.load(open(sys.argv[2]))
items = {i["path"]: i for i in layout["items"]}
def centre(path):
    x, y, w, h = items[path]["rect"]
    return picture.pixel(x + w / 2, y + h / 2)
gold = (255, 208, 64)
for star, earned in (("StarOne", True), ("StarTwo", False), ("StarThree", False)):
    slot = "Canvas/WinPanel/" + star + "Slot"
    if slot not in items:
        sys.exit(f"FAIL: no place drawn for {star} on the win panel")
    got = centre(slot)
    if earned != pngcheck.close(got, gold, 12):
        sys.exit(f"FAIL: {star}'s place is drawn {got}: {'earned' if earned else 'not earned'}")
    if not earned and max(got) < 40:
        sys.exit(f"FAIL: {star}'s place is not drawn ({got})")
PY

echo "the mission grid stands in the middle"
printf 'start MainMenu\nframes 2\ncall GamePlayManager.Selectthelevel\nframes 2\n' >"$WORK/missions.script"
shot missions --script "$WORK/missions.script" --frames 1 --size 1280x720
python3 - "$WORK/missions.json" <<'PY'
import json, sys
rects = [i["rect"] for i in json.load(open(sys.argv[1]))["items"]
         if i["path"].startswith("Canvas/MissionSelectionPanel/Grid/Level") and i["path"].count("/") == 3]
left = min(r[0] for r in rects)
right = max(r[0] + r[2] for r in rects)
if len(rects) != 30 or abs((left + right) / 2 - 640) > 2:
    sys.exit(f"FAIL: the mission grid spans {left} to {right}, centred at {(left + right) / 2}, not 640")
PY
echo "ok"
