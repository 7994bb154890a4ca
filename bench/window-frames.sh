#!/usr/bin/env bash
# Figures of the window in software OpenGL: frame times at 1280 x 720 over 600 frames of
# a level with every one of its enemies shown and in view, the time from launch to the
# first frame on screen, and the memory held while playing.
#   bench/window-frames.sh [--cores N] [--crowd N] [BINARY] [LEVEL_INDEX]   (default:
#   build/release/longshot, the level with the most enemies). Starts its own Xvfb when there
#   is no display. --cores N runs the game (and the Xvfb it starts) on N processors only, as
#   on a small machine: the software rasteriser then has N threads too. --crowd N grows level
#   30 to N enemies in one place (its reinforcements copied a few steps aside, as the crowd
#   benchmark of bench/KitBench.cpp does), in a scratch copy of the assets. --frames N plays
#   N frames of the level instead of 600. LONGSHOT_WRAP runs the level's game under a tool,
#   e.g. LONGSHOT_WRAP="valgrind --tool=callgrind --toggle-collect=*WindowApp::update*".
set -euo pipefail
cd "$(dirname "$0")/.."
cores=""
crowd=""
frames=600
positional=()
while [ $# -gt 0 ]; do
    case "$1" in
        --cores) cores=${2:?--cores takes a number of processors}; shift 2 ;;
        --cores=*) cores=${1#--cores=}; shift ;;
        --crowd) crowd=${2:?--crowd takes a number of enemies}; shift 2 ;;
        --crowd=*) crowd=${1#--crowd=}; shift ;;
        --frames) frames=${2:?--frames takes a number of frames}; shift 2 ;;
        *) positional+=("$1"); shift ;;
    esac
done
set -- "${positional[@]+"${positional[@]}"}"
pin=()
if [ -n "$cores" ]; then
    [[ "$cores" =~ ^[1-9][0-9]*$ ]] || { echo "--cores takes a whole number, not \"$cores\"" >&2; exit 2; }
    # The first N processors this shell may run on.
    allowed=$(python3 -c 'import os; print(" ".join(map(str, sorted(os.sched_getaffinity(0)))))')
    read -r -a allowed <<<"$allowed"
    [ "$cores" -le "${#allowed[@]}" ] || { echo "only ${#allowed[@]} processors here" >&2; exit 2; }
    list=$(IFS=,; echo "${allowed[*]:0:$cores}")
    pin=(taskset -c "$list")
fi
binary=${1:-build/release/longshot}
assets=${LONGSHOT_ASSETS:-assets}
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
if [ -z "${DISPLAY:-}" ]; then
    "${pin[@]}" Xvfb :58 -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:58
    sleep 0.5
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

if [ -n "$crowd" ]; then
    [[ "$crowd" =~ ^[1-9][0-9]*$ ]] || { echo "--crowd takes a whole number, not \"$crowd\"" >&2; exit 2; }
    # Everything but the game scene is the real assets' own, linked.
    mkdir -p "$work/assets/scenes"
    for entry in "$assets"/*; do
        [ "$(basename "$entry")" = scenes ] || ln -s "$(realpath "$entry")" "$work/assets/"
    done
    for entry in "$assets"/scenes/*; do
        [ "$(basename "$entry")" = GamePlay.json ] || ln -s "$(realpath "$entry")" "$work/assets/scenes/"
    done
    python3 - "$assets/scenes/GamePlay.json" "$crowd" >"$work/assets/scenes/GamePlay.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
wanted = int(sys.argv[2])
level30_enemies = 41  # its first group and every reinforcement
def copy_of(enemy, rounds):
    enemy = json.loads(json.dumps(enemy))
    old, new = enemy["name"], enemy["name"] + "Copy" + str(rounds)
    enemy["name"] = new
    enemy["position"][0] += 1.5 * rounds
    prefix = "Reinforcements/Level30/" + old + "/"
    def follow(value):
        if isinstance(value, str) and value.startswith(prefix):
            return "Reinforcements/Level30/" + new + "/" + value[len(prefix):]
        return value
    for field, value in enemy.get("fields", {}).items():
        enemy["fields"][field] = [follow(v) for v in value] if isinstance(value, list) else follow(value)
    return enemy
for root in scene["objects"]:
    if root["name"] != "Reinforcements":
        continue
    for level in root["children"]:
        if level["name"] == "Level30":
            originals = list(level["children"])
            for k in range(max(0, wanted - level30_enemies)):
                level["children"].append(copy_of(originals[k % len(originals)], k // len(originals) + 1))
json.dump(scene, sys.stdout)
PY
    assets=$work/assets
    set -- "$binary" "${2:-29}"
fi

# The enemies of the scene, in scene order (`EnemyHealth#N` in a script), and the level
# that has the most of them.
python3 - "$assets/scenes/GamePlay.json" "${2:-}" >"$work/level.script" <<'PY'
import json, re, sys
scene = json.load(open(sys.argv[1]))
templates = scene.get("templates", {})
def expand(o):
    return {**templates.get(o["use"], {}), **o} if "use" in o else o
def enemies(o, path, out):
    o = expand(o)
    here = path + [o["name"]]
    if any(c.get("class") == "EnemyHealth" for c in o.get("components", [])):
        out.append("/".join(here))
    for child in o.get("children", []):
        enemies(child, here, out)
found = []
for o in scene["objects"]:
    enemies(o, [], found)
# A level's first group is named in words (EnemyGroups/ETThirty), its reinforcements in
# figures (Reinforcements/Level30/L30EnemyOne).
units = ["", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"]
teens = ["Ten", "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen",
         "Seventeen", "Eightteen", "Nineteen"]
words = {w: n for n, w in enumerate(units) if w}
words.update({w: 10 + n for n, w in enumerate(teens)})
words["Eighteen"] = 18
for tens, word in ((20, "Twenty"), (30, "Thirty"), (40, "Forty")):
    words.update({word + u: tens + n for n, u in enumerate(units)})
def level_of(path):  # the level index of an enemy's path, None when it names none
    m = re.search(r"(?:Level|L)(\d+)", path)
    if m:
        return int(m.group(1)) - 1
    m = re.search(r"(?:^|/)ET([A-Za-z]+)(?:/|$)", path)
    return words[m.group(1)] - 1 if m and m.group(1) in words else None
counts = {}
for path in found:
    if level_of(path) is not None:
        counts[level_of(path)] = counts.get(level_of(path), 0) + 1
level = int(sys.argv[2]) if sys.argv[2] else max(counts, key=counts.get, default=0)
print(f"# level index {level}: {counts.get(level, 0)} enemies of {len(found)}", file=sys.stderr)
# Auto-fire off: a kill would start the kill cam in some runs and not others (it draws
# every soldier in full), and the frame measured would not be the level's.
print(f"pref Level {level}\npref unlocklevel 29\npref buydefault 1\npref autoShoot 0\n"
      "start GamePlay\nframes 2")
for n, path in enumerate(found):
    if level_of(path) in (level, None):
        print(f"show EnemyHealth#{n}")
print("frames 1")
if found and "PlayerVitals" in json.dumps(scene):
    print("aim enemy\nframes 1")
PY

read -r -a wrap <<<"${LONGSHOT_WRAP:-}"
"${pin[@]}" "${wrap[@]+"${wrap[@]}"}" "$binary" --assets "$assets" --save "$work/save" \
    --script "$work/level.script" --size 1280x720 --frames "$frames" --stats "$work/level.json" 2>"$work/level.err" || { cat "$work/level.err"; exit 1; }
start=$(date +%s.%N)
"${pin[@]}" "$binary" --assets "$assets" --save "$work/save2" --frames 1 --stats "$work/boot.json" 2>/dev/null
end=$(date +%s.%N)
python3 - "$work/level.json" "$work/boot.json" "$start" "$end" "${list:-}" <<'PY'
import json, sys
level, boot = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
wall = (float(sys.argv[4]) - float(sys.argv[3])) * 1000
w = level["work"]
print(f"renderer: {level['renderer']}, {level['width']} x {level['height']}"
      + (f", on processors {sys.argv[5]} only" if sys.argv[5] else ""))
print(f"drawn with: the {level.get('tier', '?')} tier, render scale {level.get('render_scale', 0):.2f}, "
      f"shadow map {level.get('shadow_size', 0)}, on {level.get('processors', '?')} processors")
print(f"level frame work over {w['frames']} frames: median {w['median_ms']:.2f} ms, "
      f"p95 {w.get('p95_ms', float('nan')):.2f} ms, p99 {w['p99_ms']:.2f} ms, "
      f"max {w['max_ms']:.2f} ms")
print(f"  of which update median {level['update']['median_ms']:.2f} ms, "
      f"draw median {level['draw']['median_ms']:.2f} ms")
last = level.get("last_frame", {})
print(f"kill cams started: {level.get('kill_cam', {}).get('started', '?')}")
print(f"last frame drawn: {last.get('triangles', '?')} triangles in {last.get('draw_calls', '?')} draw calls")
print(f"level frame interval: median {level['interval']['median_ms']:.2f} ms, "
      f"p99 {level['interval']['p99_ms']:.2f} ms")
print(f"start-up to the first frame shown: {boot['startup_ms']:.0f} ms "
      f"(whole one-frame run, launch to exit: {wall:.0f} ms)")
print(f"resident memory while playing: {level['resident_mb']:.0f} MB "
      f"(peak {level['peak_resident_mb']:.0f} MB)")
PY
