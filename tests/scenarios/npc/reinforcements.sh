#!/usr/bin/env bash
# While NPCs fight, a reinforcement that the schedule releases comes in at its way in (out of
# the player's sight where the place allows), runs to its post and fights from there. With
# NPCs standing it shows at its post, as the schedule always showed it. On level two the
# second kill releases L2Enemyone (up on a roof: it shows there) and L2EnemyTwo (which comes
# in 34 m from its post).
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../lib.bash"

level() {  # ai on|off
    cat <<SCRIPT
pref buydefault 1
pref autoShoot 0
pref Level 1
pref Weapon 3
start GamePlay
frames 1
ai $1
print position GameManager.L2EnemyTwo
kill
kill
frames 2
expect visible GameManager.L2EnemyTwo true
print position GameManager.L2EnemyTwo
print position GameManager.L2Enemyone
SCRIPT
    for _ in $(seq 1 720); do
        echo "frames 1"
        echo "print position GameManager.L2EnemyTwo"
    done
    echo "print npc GameManager.L2EnemyTwo"
}

fighting=$(level on | run_traced) || { echo "FAIL: the run with NPCs fighting"; exit 1; }
standing=$(level off | run_traced) || { echo "FAIL: the run with NPCs standing"; exit 1; }
python3 - "$fighting" "$standing" <<'PY'
import math, sys
def lines(text):
    return text.splitlines()
fight, stand = lines(sys.argv[1]), lines(sys.argv[2])
point = lambda s: [float(v) for v in s.split()]
post = point(fight[0])
problems = []
came_in, roof, run, state = point(fight[1]), point(fight[2]), fight[3:-1], fight[-1]
if math.dist(came_in, post) < 30:
    problems.append("fighting: shown %.1f m from its post, not at its way in" % math.dist(came_in, post))
nearest = min(math.dist(point(p), post) for p in run)
if nearest > 0.1:  # a frame's run: it turns for cover in the frame it arrives
    problems.append("fighting: it came no nearer its post than %.2f m" % nearest)
if state not in ("alerted", "cover"):
    problems.append("fighting: after its run it is %s" % state)
if any(point(p) != post for p in stand[1:2] + stand[3:-1]):
    problems.append("standing: not always at its post")
if stand[-1] != "unaware":
    problems.append("standing: it is %s" % stand[-1])
if math.dist(point(stand[2]), roof) > 0.5:
    problems.append("the one on the roof: %s fighting, %s standing" % (fight[2], stand[2]))
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
