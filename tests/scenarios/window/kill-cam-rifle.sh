#!/usr/bin/env bash
# The kill cam's target is struck with his rifle in both hands: near the end of the cam's
# run, as the window drew him, one hand lies on the rifle's grip and the other on its
# receiver, the rifle inside the view between the bars. (A dark rifle over a dark vest is
# not told apart by its pixels: the layout names where the drawn parts fall.)
source "$(dirname "$0")/xvfb.bash"
start_display

cat >"$WORK/level.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 1
pref Level 0
pref Weapon 3
start GamePlay
frames 1
kill
kill
aim enemy
frames 1
SCRIPT
# The kill comes a little over a second into the window's frames; the cam runs 105 frames.
shot cam --script "$WORK/level.script" --frames 150 --size 1280x720 2>/dev/null
python3 - "$WORK/cam.json" <<'PY'
import json, sys
layout = json.load(open(sys.argv[1]))
cam = layout["kill_cam"]
if not cam["running"]:
    sys.exit("FAIL: the kill cam is not running 150 frames in")
parts = {}
for p in cam["target_parts"]:
    parts.setdefault(p["part"], []).append(p["rect"])
for name, least in (("hand", 2), ("grip", 1), ("receiver", 1), ("rifle", 1)):
    if len(parts.get(name, [])) < least:
        sys.exit(f"FAIL: the target is drawn with {len(parts.get(name, []))} {name}(s): {cam['target_parts']}")

def overlap(a, b):
    return min(a[0] + a[2], b[0] + b[2]) > max(a[0], b[0]) and \
        min(a[1] + a[3], b[1] + b[3]) > max(a[1], b[1])

hands = parts["hand"]
grip, receiver = parts["grip"][0], parts["receiver"][0]
held = any(overlap(hands[i], grip) and overlap(hands[1 - i], receiver) for i in (0, 1))
if not held:
    sys.exit(f"FAIL: the target's hands {hands} are not on the grip {grip} and the receiver {receiver}")
# The rifle is on the picture, large enough to see, clear of the bars at top and bottom.
rifle = [r for name in ("grip", "receiver", "rifle") for r in parts[name]]
x0, y0 = min(r[0] for r in rifle), min(r[1] for r in rifle)
x1, y1 = max(r[0] + r[2] for r in rifle), max(r[1] + r[3] for r in rifle)
height = layout["height"]
if y1 - y0 < 40 or y0 < height * 0.1 or y1 > height * 0.9 or x0 < 0 or x1 > layout["width"]:
    sys.exit(f"FAIL: the rifle lies at {[x0, y0, x1, y1]}, not in the cam's view")
print(f"hands {hands} on the grip {grip} and the receiver {receiver}")
PY
echo "ok"
