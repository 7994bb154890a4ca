#!/usr/bin/env bash
# Over a soldier who is becoming aware of the player the HUD shows a marker filling towards
# his alert, right above him; over the drone, its name and that it is not on the objective.
source "$(dirname "$0")/xvfb.bash"
start_display

level() {  # what the view is turned at
    cat <<SCRIPT
pref buydefault 1
pref autoShoot 0
pref Level 0
pref Weapon 3
start GamePlay
frames 1
ai on
set field EnemyHealth#2:NpcPatrol.activity lean
set field EnemyHealth#2:NpcPatrol.turn 0
aim-at $1
wait 1
aim-at $1
frames 1
SCRIPT
}
level EnemyHealth#2/head >"$WORK/soldier.script"
level EnemyHealth#3 >"$WORK/drone.script"
shot soldier --script "$WORK/soldier.script" --frames 2 --size 1280x720 2>/dev/null
shot drone --script "$WORK/drone.script" --frames 2 --size 1280x720 2>/dev/null
python3 - "$WORK/soldier.json" "$WORK/drone.json" <<'PY' || exit 1
import json, sys
def items(path):
    return {i["path"]: i for i in json.load(open(path))["items"]}
soldier, drone = items(sys.argv[1]), items(sys.argv[2])
problems = []
bar = soldier.get("hud/suspicion")
if not bar:
    problems.append("no marker over the soldier who has seen the player for a second")
else:
    x, y, w, h = bar["rect"]
    # The view is on his head, in the middle of the picture: the marker just above it.
    if abs(x + w / 2 - 640) > 30 or not 260 < y < 360:
        problems.append("the marker is not over his head: %s" % bar["rect"])
# The drone, up and to the right of him, is named where it flies, not over him.
named = soldier.get("hud/drone")
if named and named["rect"][0] < 700:
    problems.append("the drone's name is not where the drone is: %s" % named["rect"])
if drone.get("hud/drone", {}).get("text") != "Drone" or \
        drone.get("hud/drone-note", {}).get("text") != "not on the objective":
    problems.append("over the drone: %s" % {k: v.get("text") for k, v in drone.items()
                                            if k.startswith("hud/drone")})
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
echo "ok"
