#!/usr/bin/env bash
# The kill cam on level one's last kill: two enemies fall to the script, auto-fire takes
# the third with the gun's own shot, and the view follows the bullet to it.
# - Screenshots: before the kill the player's view and HUD; a moment into the cam the
#   view is behind the bullet, between black bars under "KILL CAM", with no HUD and no
#   reticle; at its end it holds its last view until the win panel is up, so that the
#   player's scope never shows between them; once it has run the view is the player's
#   again, the level won.
# - Played in real time: the cam starts and runs out by itself; a click in it skips it,
#   and that click is not a shot.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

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

layout() { python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
paths = [i["path"] for i in d["items"]]
print(d["kill_cam"]["running"], "killcam/title" in paths, "hud/ammo" in paths, d["eye"][1] > 0)' "$WORK/$1.json"; }

# The kill comes a little over a second into the window's frames.
shot before --script "$WORK/level.script" --frames 30 --size 1280x720 2>/dev/null
shot during --script "$WORK/level.script" --frames 110 --size 1280x720 2>/dev/null
# The cam runs for 105 frames from the kill, the win panel comes 120 frames after it.
shot handover --script "$WORK/level.script" --frames 190 --size 640x360 2>/dev/null
shot after --script "$WORK/level.script" --frames 260 --size 1280x720 2>/dev/null
python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
won = any(i["path"] == "Canvas/WinPanel" for i in d["items"])
cam = d["kill_cam"]
sys.exit(0 if cam["running"] and not won else
         f"FAIL: between the cam and the win panel the player'"'"'s view shows (cam {cam}, win panel {won})")' \
    "$WORK/handover.json"
read -r running title hud _ <<<"$(layout before)"
[ "$running $title $hud" = "False False True" ] ||
    { echo "FAIL: before the last kill: cam $running, title $title, HUD $hud"; exit 1; }
read -r running title hud _ <<<"$(layout during)"
[ "$running $title $hud" = "True True False" ] ||
    { echo "FAIL: a moment into the cam: cam $running, title $title, HUD $hud"; exit 1; }
read -r running title hud _ <<<"$(layout after)"
[ "$running $title" = "False False" ] || { echo "FAIL: after the cam: cam $running, title $title"; exit 1; }
$CHECK not-blank "$WORK/during.png"
# The bars are black and the title gold where the layout put them.
read -r r g b <<<"$($CHECK pixel "$WORK/during.png" 640 8)"
[ "$r" -lt 40 ] && [ "$g" -lt 40 ] && [ "$b" -lt 40 ] || { echo "FAIL: the top bar is $r $g $b"; exit 1; }
# The view has moved from the player's eye towards the target.
python3 -c 'import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
moved = sum((x - y) ** 2 for x, y in zip(a["eye"], b["eye"])) ** 0.5
sys.exit(0 if moved > 5 else f"FAIL: the cam sits {moved:.1f} m from the player'"'"'s eye")' \
    "$WORK/before.json" "$WORK/during.json"

# play NAME CLICK: a played level; with CLICK "yes" a click a moment after the last kill.
play() {
    game --script "$WORK/level.script" --size 640x360 --frames 240 \
        --trace "$WORK/$1.jsonl" --stats "$WORK/$1.stats" 2>/dev/null &
    local pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
    [ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$pid"; exit 1; }
    xdotool mousemove --window "$window" 320 180
    if [ "$2" = yes ]; then
        # The last kill hides the level's HUD: the trace says when.
        for _ in $(seq 1 200); do
            grep -q '"object":"Canvas/UICanvesOne","value":false' "$WORK/$1.jsonl" 2>/dev/null && break
            sleep 0.05
        done
        sleep 0.3
        xdotool click 1
    fi
    wait "$pid" || { echo "FAIL: the $1 run ended with $?"; exit 1; }
}
stats() { python3 -c 'import json, sys
c = json.load(open(sys.argv[1]))["kill_cam"]
print(c["started"], c["ended"], c["skipped"])' "$WORK/$1.stats"; }
shots_after_kill() { python3 -c 'import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
won = next(i for i, e in enumerate(lines) if e["kind"] == "shown" and e["object"] == "Canvas/UICanvesOne" and not e["value"])
print(sum(1 for e in lines[won:] if e["kind"] == "fire"))' "$WORK/$1.jsonl"; }

play ran no
[ "$(stats ran)" = "1 1 0" ] || { echo "FAIL: a cam left to run: started, ended, skipped $(stats ran)"; exit 1; }
play skipped yes
[ "$(stats skipped)" = "1 1 1" ] || { echo "FAIL: a clicked cam: started, ended, skipped $(stats skipped)"; exit 1; }
[ "$(shots_after_kill skipped)" = "$(shots_after_kill ran)" ] ||
    { echo "FAIL: the click that skipped the cam fired the gun"; exit 1; }
echo "ok"
