#!/usr/bin/env bash
# Soldiers drawn as they stand and move while NPCs fight.
# - Level one, unaware: a soldier walking his beat is somewhere else three seconds on, drawn
#   where his zones have gone and gone from where they were.
# - Dusk and night (levels 25 and 30): the soldier under the crosshair stands out from what
#   is round him, his mean luminance at least 3 to 1 against a ring one body wide.
source "$(dirname "$0")/xvfb.bash"
start_display

level() {  # LEVEL WAIT [AIM]: the level's first frames with NPCs fighting, WAIT seconds on
    cat <<SCRIPT
pref buydefault 1
pref autoShoot 0
pref Weapon 3
pref Level $1
start GamePlay
frames 1
ai on
frames 10
wait $2
${3:-}
frames 1
SCRIPT
}

echo "a patrolling soldier is drawn somewhere else a moment later"
level 0 0 >"$WORK/early.script"
level 0 3 >"$WORK/later.script"
shot early --script "$WORK/early.script" --frames 2 --size 1280x720 2>/dev/null
shot later --script "$WORK/later.script" --frames 2 --size 1280x720 2>/dev/null
python3 - "$WORK/early.json" "$WORK/later.json" <<'PY' >"$WORK/moved" || exit 1
import json, sys
early, later = (json.load(open(p)) for p in sys.argv[1:3])
before = {z["enemy"]: z["rect"] for z in early["zones"] if z["zone"] == "body"}
for z in later["zones"]:
    x, y, w, h = z["rect"]
    was = before.get(z["enemy"])
    # A soldier's body, in the view both times, moved by more than half its width.
    if z["zone"] != "body" or not was or h < w or x < 0 or was[0] < 0 or x + w > later["width"]:
        continue
    if abs(x - was[0]) > max(w / 2, 3):
        print(z["enemy"])
        sys.exit(0)
sys.exit("FAIL: no soldier in view moved in three seconds")
PY
enemy=$(cat "$WORK/moved")
echo "$enemy walked"
# Drawn at his new place and no longer at the old one (head and torso: his legs may be
# behind a parapet).
python3 - "$WINDOW_TESTS" "$WORK" "$enemy" <<'PY' || exit 1
import json, sys
sys.path.insert(0, sys.argv[1])
import pngcheck as check
work, enemy = sys.argv[2], sys.argv[3]
early, later = check.read_png(f"{work}/early.png"), check.read_png(f"{work}/later.png")
for name, now, then in (("later", later, early), ("early", early, later)):
    head, body = check.zones_of(json.load(open(f"{work}/{name}.json")), enemy)
    hx, hy, hw, hh = head
    bx, by, bw, bh = body
    # A dark uniform may pass unseen over a dark window pane: head and torso together.
    shares = [check.share_changed(now, then, rect) for rect in
              ((hx + hw * 0.25, hy + hh * 0.25, hw * 0.5, hh * 0.5),
               (bx + bw * 0.25, by + bh * 0.1, bw * 0.5, bh * 0.3))]
    print(f"{name}: head {shares[0]:.0%}, torso {shares[1]:.0%} drawn")
    if sum(shares) / 2 < 0.3:
        sys.exit(f"FAIL: {enemy} is not drawn where his zones are, {name}")
PY

for lvl in 24 29; do
    echo "level $((lvl + 1)): the soldier under the crosshair stands out from the dark"
    level $lvl 0 "aim enemy" >"$WORK/night$lvl.script"
    shot "night$lvl" --script "$WORK/night$lvl.script" --frames 2 --size 1280x720 2>/dev/null
    $CHECK contrast "$WORK/night$lvl.png" "$WORK/night$lvl.json" 3 40
done

echo "ok"
