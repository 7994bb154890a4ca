#!/usr/bin/env bash
# Figures of the window in software OpenGL: frame times at 1280 x 720 over 600 frames of
# a level with every one of its enemies shown and in view, the time from launch to the
# first frame on screen, and the memory held while playing.
#   bench/window-frames.sh [--cores N] [BINARY] [LEVEL_INDEX]   (default: build/release/
#   longshot, the level with the most enemies). Starts its own Xvfb when there is no display.
#   --cores N runs the game (and the Xvfb it starts) on N processors only, as on a small
#   machine: the software rasteriser then has N threads too.
set -euo pipefail
cd "$(dirname "$0")/.."
cores=""
positional=()
while [ $# -gt 0 ]; do
    case "$1" in
        --cores) cores=${2:?--cores takes a number of processors}; shift 2 ;;
        --cores=*) cores=${1#--cores=}; shift ;;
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
def level_of(path):  # the first number in the path: Level30, L30Enemy, ...
    m = re.search(r"(?:Level|L)(\d+)", path)
    return int(m.group(1)) - 1 if m else None
counts = {}
for path in found:
    if level_of(path) is not None:
        counts[level_of(path)] = counts.get(level_of(path), 0) + 1
level = int(sys.argv[2]) if sys.argv[2] else max(counts, key=counts.get, default=0)
print(f"# level index {level}: {counts.get(level, 0)} enemies of {len(found)}", file=sys.stderr)
print(f"pref Level {level}\npref unlocklevel 29\nstart GamePlay\nframes 2")
for n, path in enumerate(found):
    if level_of(path) in (level, None):
        print(f"show EnemyHealth#{n}")
print("frames 1")
if found and "PlayerVitals" in json.dumps(scene):
    print("aim enemy\nframes 1")
PY

"${pin[@]}" "$binary" --assets "$assets" --save "$work/save" --script "$work/level.script" --size 1280x720 \
    --frames 600 --stats "$work/level.json" 2>"$work/level.err" || { cat "$work/level.err"; exit 1; }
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
print(f"level frame interval: median {level['interval']['median_ms']:.2f} ms, "
      f"p99 {level['interval']['p99_ms']:.2f} ms")
print(f"start-up to the first frame shown: {boot['startup_ms']:.0f} ms "
      f"(whole one-frame run, launch to exit: {wall:.0f} ms)")
print(f"resident memory while playing: {level['resident_mb']:.0f} MB "
      f"(peak {level['peak_resident_mb']:.0f} MB)")
PY
