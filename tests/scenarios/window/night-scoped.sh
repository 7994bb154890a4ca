#!/usr/bin/env bash
# Through the scope at 4x on the dusk and night places (levels 25 and 30), the soldier under
# the crosshair stands out from what is round him: his mean luminance against a ring one
# body wide differs by 3 to 1, or he is lit (the brightest fifth of him three times the
# ring) and the ring round him is dark.
source "$(dirname "$0")/xvfb.bash"
start_display

for lvl in 24 29; do
    echo "level $((lvl + 1)) at 4x: the soldier under the crosshair stands out from the dark"
    cat >"$WORK/night$lvl.script" <<SCRIPT
pref buydefault 1
pref autoShoot 0
pref Weapon 3
pref Level $lvl
start GamePlay
frames 1
ai on
frames 10
aim enemy
scope on
zoom 1
frames 20
expect fov 15
SCRIPT
    shot "night$lvl" --script "$WORK/night$lvl.script" --frames 2 --size 1280x720 2>/dev/null
    python3 -c 'import json,sys; f = json.load(open(sys.argv[1]))["fieldOfView"]
sys.exit(0 if abs(f - 15) < 0.01 else f"FAIL: the window drew {f} degrees, not the scope at 4x")' \
        "$WORK/night$lvl.json"
    $CHECK contrast "$WORK/night$lvl.png" "$WORK/night$lvl.json" 3 40
done

echo "ok"
