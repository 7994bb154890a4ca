#!/usr/bin/env bash
# What the crosshair shows is what a shot meets: aimed at the nearest plain wall, the wall is
# what is drawn under the crosshair, and a click that fires there strikes that wall's own
# collider, at a point on its face.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

cat >"$WORK/level.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 0
pref Level 0
start GamePlay
frames 2
aim wall
frames 3
SCRIPT

echo "a click through the crosshair strikes the wall's collider"
game --script "$WORK/level.script" --size 1280x720 --frames 240 --trace "$WORK/trace.jsonl" 2>/dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.5
xdotool mousemove --window "$window" 640 360 click 1
sleep 0.4
xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
wait "$game_pid"

wall=$(python3 - "$WORK/trace.jsonl" "$LONGSHOT_ASSETS/scenes/GamePlay.json" \
    "$WINDOW_TESTS/../../../tools" <<'PY'
import json, math, sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[3])
import places
hits = [e for e in map(json.loads, open(sys.argv[1])) if e["kind"] == "hit"]
if not hits:
    sys.exit("FAIL: the click fired no shot that met anything")
hit = hits[0]
if hit["surface"] != "wall" or hit["part"] != "none":
    sys.exit(f"FAIL: the shot met {hit['object']} ({hit['surface']}), not a wall")
scene = json.load(open(sys.argv[2]))
def find(objects, names):
    for o in objects:
        if o.get("name") == names[0]:
            return [o] if len(names) == 1 else [o] + find(o.get("children", []), names[1:])
    return []
chain = find(scene["objects"], hit["object"].split("/"))
if len(chain) != len(hit["object"].split("/")):
    sys.exit(f"FAIL: {hit['object']} is not in the scene")
wall = dict(scene["templates"].get(chain[-1].get("use"), {}), **chain[-1])
if wall.get("layer", 0) != 0 or wall.get("tag"):
    sys.exit(f"FAIL: {hit['object']} is not plain level geometry")
# The point in the wall's own frame: on one face of its box, inside the other two.
centre = [sum(o.get("position", [0, 0, 0])[i] for o in chain) for i in range(3)]
box = places.Piece("wall", centre, wall.get("scale", [1, 1, 1]), None, None,
                   wall.get("rotation", [0, 0, 0]))
local = box.to_local(hit["point"])
half = [s / 2 for s in box.size]
if any(abs(local[i]) > half[i] + 0.02 for i in range(3)) or \
        not any(abs(abs(local[i]) - half[i]) < 0.02 for i in range(3)):
    sys.exit(f"FAIL: the hit at {hit['point']} is not on the face of {hit['object']}")
# As the runner names it: through the level controller's field of the level's place.
if not hit["object"].startswith("Levels/LevelEnvOne/"):
    sys.exit(f"FAIL: {hit['object']} is not part of level one's place")
print("GameManager." + hit["object"][len("Levels/"):])
PY
)
echo "struck $wall"

echo "that wall is what the crosshair shows"
cp "$WORK/level.script" "$WORK/without.script"
printf 'look 0 0\nhide %s\nframes 2\n' "$wall" >>"$WORK/without.script"
printf 'look 0 0\nframes 2\n' >>"$WORK/level.script"
shot seen --script "$WORK/level.script" --frames 1 --size 1280x720
shot gone --script "$WORK/without.script" --frames 1 --size 1280x720
$CHECK centre-changed "$WORK/seen.png" "$WORK/gone.png" 24 0.6
echo "ok"
