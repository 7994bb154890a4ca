#!/usr/bin/env bash
# While NPCs fight, a reinforcement whose way in lies behind a building of the place runs
# round it to his post: every frame of his run his body stands clear of every solid of the
# place (as the scene makes them), though the straight line from his way in to his post
# passes through one. On level three the second kill releases L3Enemyone, who comes in from
# behind a house.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../lib.bash"

script() {
    cat <<SCRIPT
pref buydefault 1
pref autoShoot 0
pref Level 2
pref Weapon 3
start GamePlay
frames 1
ai on
print position GameManager.L3Enemyone
kill
kill
frames 2
print position GameManager.L3Enemyone
SCRIPT
    for _ in $(seq 1 900); do
        echo "frames 1"
        echo "print position GameManager.L3Enemyone"
    done
}

positions=$(script | run_traced) || { echo "FAIL: the run"; exit 1; }
python3 - "$positions" "$LONGSHOT_ASSETS/scenes/GamePlay.json" <<'PY'
import json, math, sys

points = [[float(v) for v in line.split()] for line in sys.argv[1].splitlines()]
post, came_in, run = points[0], points[1], points[2:]
scene = json.load(open(sys.argv[2]))
templates = scene["templates"]
levels = next(o for o in scene["objects"] if o["name"] == "Levels")
place = next(e for e in levels["children"] if e["name"] == "LevelEnvThree")
origin = place["position"]

def turn(v, axis, degrees):  # about x (0), y (1) or z (2), as the engine turns
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    x, y, z = v
    if axis == 1:
        return (x * c + z * s, y, -x * s + z * c)
    if axis == 0:
        return (x, y * c - z * s, y * s + z * c)
    return (x * c - y * s, x * s + y * c, z)

solids = []  # (centre, half sizes, rotation, ball)
for piece in place["children"]:
    kinds = [c["class"] for c in piece.get("components", [])] + \
        [c["class"] for c in templates.get(piece.get("use", ""), {}).get("components", [])]
    if "BoxCollider" not in kinds and "SphereCollider" not in kinds:
        continue
    scale = piece.get("scale", templates.get(piece.get("use", ""), {}).get("scale", [1, 1, 1]))
    centre = [origin[i] + piece["position"][i] for i in range(3)]
    solids.append((centre, [s / 2 for s in scale], piece.get("rotation", [0, 0, 0]),
                   "SphereCollider" in kinds))

SHOULDERS = 0.3  # half the body's width
def inside(p, solid, room):
    centre, half, (pitch, yaw, roll), ball = solid
    d = [p[i] - centre[i] for i in range(3)]
    if ball:
        return math.dist(p, centre) < max(half) + room
    # World to the piece's frame: undo yaw, then pitch, then roll.
    local = turn(turn(turn(d, 1, -yaw), 0, -pitch), 2, -roll)
    return all(abs(local[i]) < half[i] + room for i in range(3))

def body(p):  # the knee, the centre and the head of a body centred at p
    return [(p[0], p[1] + dy, p[2]) for dy in (-0.5, 0.0, 0.75)]

problems = []
if math.dist(came_in, post) < 6:
    problems.append("shown %.1f m from his post, not at his way in" % math.dist(came_in, post))
line = [[came_in[i] + (post[i] - came_in[i]) * t / 100 for i in range(3)] for t in range(101)]
if not any(inside(q, s, 0) for p in line for q in body(p) for s in solids):
    problems.append("the straight line in is clear: this run proves nothing")
for k, p in enumerate(run):
    hits = [s for q in body(p) for s in solids if inside(q, s, SHOULDERS)]
    if hits:
        problems.append("frame %d: at %s he stands in the solid at %s" % (k, p, hits[0][0]))
        break
if min(math.dist(p, post) for p in run) > 0.1:
    problems.append("he came no nearer his post than %.2f m" %
                    min(math.dist(p, post) for p in run))
walked = sum(math.dist(a, b) for a, b in zip([came_in] + run, run))
if walked < math.dist(came_in, post) + 0.5:
    problems.append("he ran %.1f m, no further than the straight line" % walked)
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
