#!/usr/bin/env bash
# Through the scope the world shows only inside the lens: a soldier's marker is drawn only
# over a soldier the lens shows, never on the black round it.
source "$(dirname "$0")/xvfb.bash"
start_display

cat >"$WORK/lens.script" <<SCRIPT
pref buydefault 1
pref autoShoot 0
pref Weapon 3
pref Level 29
start GamePlay
frames 1
ai on
frames 10
aim enemy
scope on
zoom 1
frames 20
SCRIPT
shot lens --script "$WORK/lens.script" --frames 2 --size 1280x720 2>/dev/null
python3 - "$WORK/lens.json" <<'PY' || exit 1
import json, math, sys
layout = json.load(open(sys.argv[1]))
marks = [i for i in layout["items"]
         if i["path"].split("/")[-1] in ("suspicious", "suspicion", "suspicion-track", "alerted",
                                         "drone", "drone-note")]
if not marks:
    sys.exit("FAIL: no marker over the soldiers the lens shows")
# The lens: 330 of the 720 reference lines across its radius, round the middle of the view.
outside = [(i["path"], i["rect"]) for i in marks
           if math.hypot(i["rect"][0] + i["rect"][2] / 2 - 640,
                         i["rect"][1] + i["rect"][3] / 2 - 360) > 330]
for path, rect in outside:
    print("FAIL: %s drawn on the black outside the lens at %s" % (path, rect))
sys.exit(1 if outside else 0)
PY
echo "ok"
