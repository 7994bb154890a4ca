#!/usr/bin/env bash
# A level played by fingers alone, as on a phone: a tap on the level's own Fire button
# shoots (and kills the enemy under the aim), a drag turns the view, the Scope button puts
# the scope up, the zoom slider and a pinch step the zoom, Reload reloads, a tap on Grenade
# throws one. The session's recording carries the fingers' commands and the touch state:
# played again headless its trace is the same, and in the window it draws the touch
# controls as the session did.
source "$(dirname "$0")/xvfb.bash"
start_display

# One enemy a hit from death, in the middle of the view; auto fire off, so the level shows
# its Fire buttons.
cat >"$WORK/level.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 0
pref Level 1
start GamePlay
frames 30
aim enemy
hit body 99
frames 2
SCRIPT
# At 640x360 (half the reference size): FireOne at 550..620 x 270..340, Scope 495..545 x
# 290..340, the zoom slider 15..175 x 305..340, Reload 575..620 x 145..190, Grenade 452..492
# x 300..340.
cat >"$WORK/touch.input" <<'INPUT'
2 touch down 320 100     # a first finger on the open view: the touch controls show
3 touch up
6 touch down 585 305     # the level's Fire button alone
8 touch up
40 touch down 320 100    # a drag to the right
42 touch move 340 100
44 touch move 360 100
46 touch move 380 100
48 touch up
60 touch down 520 315    # Scope
62 touch up
70 touch down 170 322    # the slider's far end: the narrowest step
72 touch up
80 touch down 250 150 1  # two fingers pinch in: a step wider
80 touch down 390 150 2
82 touch move 360 150 2
84 touch move 330 150 2
86 touch up 1
86 touch up 2
90 touch down 597 167    # Reload
92 touch up
100 touch down 472 320   # Grenade, tapped: thrown when let go
102 touch up
INPUT

game --script "$WORK/level.script" --size 640x360 --frames 130 --test-input "$WORK/touch.input" \
    --trace "$WORK/window.jsonl" --record "$WORK/session.replay" --layout "$WORK/session.json" \
    2>"$WORK/window.err" || { echo "FAIL: the touch session failed"; cat "$WORK/window.err"; exit 1; }

python3 - "$WORK/session.replay" "$WORK/window.jsonl" "$WORK/session.json" <<'PY'
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1])]
frames = {l["f"]: l for l in lines[1:] if "f" in l}
def at(first, last, key):
    return [f for n, f in frames.items() if first <= n <= last and key in f]
checks = [
    ("the Fire button's tap shot", at(7, 9, "shot")),
    ("the drag turned the view", [f for f in at(41, 49, "look") if f["look"][0] > 0]),
    ("Scope put the scope up and kept it", at(61, 130, "scope") if len(at(61, 130, "scope")) == 70 else []),
    ("the slider stepped the zoom in", [f for f in at(71, 73, "zoom") if f["zoom"] > 0]),
    ("the pinch stepped it out", [f for f in at(81, 87, "zoom") if f["zoom"] < 0]),
    ("Reload reloaded", at(91, 93, "reload")),
    ("Grenade was held for the throw", at(101, 103, "grenade")),
]
for what, seen in checks:
    if not seen:
        sys.exit(f"FAIL: {what}: not in the recording")
if not at(3, 3, "touch") or len(at(3, 130, "touch")) != 128:
    sys.exit("FAIL: the recording does not carry the touch state from the first finger on")
if at(1, 2, "touch"):
    sys.exit("FAIL: the touch state is recorded before any finger")
events = [json.loads(line) for line in open(sys.argv[2])]
if not [e for e in events if e["kind"] == "shown" and e["object"] == "Canvas/UICanvesOne/kill_stiker" and e["value"]]:
    sys.exit("FAIL: the Fire button's shot killed no enemy")
items = {i["path"]: i for i in json.load(open(sys.argv[3]))["items"]}
for path in ("Canvas/UICanvesOne/FireOne", "touch/scope", "touch/reload", "touch/grenade", "touch/zoom"):
    if path not in items:
        sys.exit(f"FAIL: {path} is not drawn at the end of the touch session")
if items["Canvas/UICanvesOne/GrenadeIcon/Gernadetext"]["text"] != "1":
    sys.exit("FAIL: the grenade tapped was not thrown (count "
             f"{items['Canvas/UICanvesOne/GrenadeIcon/Gernadetext']['text']})")
if "hud/reloading" not in items:
    sys.exit("FAIL: Reload started no reload")
PY

echo "headless, the replay's trace is the session's"
"$LONGSHOT" replay "$WORK/session.replay" --assets "$LONGSHOT_ASSETS" --trace "$WORK/headless.jsonl"
cmp "$WORK/window.jsonl" "$WORK/headless.jsonl" || { echo "FAIL: the headless replay's trace differs"; exit 1; }

echo "in the window, the replay draws the touch controls"
game --replay "$WORK/session.replay" --trace "$WORK/shown.jsonl" --layout "$WORK/replay.json" \
    2>"$WORK/replay.err" || { echo "FAIL: the replay in the window failed"; cat "$WORK/replay.err"; exit 1; }
cmp "$WORK/window.jsonl" "$WORK/shown.jsonl" || { echo "FAIL: the window's replay trace differs"; exit 1; }
python3 - "$WORK/session.json" "$WORK/replay.json" <<'PY'
import json, sys
def touch(path):
    return sorted(i["path"] for i in json.load(open(path))["items"]
                  if i["path"].startswith("touch/") or "/Fire" in i["path"])
if touch(sys.argv[2]) != touch(sys.argv[1]):
    sys.exit(f"FAIL: the replay draws {touch(sys.argv[2])}, the session drew {touch(sys.argv[1])}")
PY
echo "ok"
