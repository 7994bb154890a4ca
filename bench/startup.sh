#!/usr/bin/env bash
# Start-up of the window in software OpenGL: the time from launch to the first frame on
# screen as the game's --stats writes it, over RUNS launches (median and spread), with the
# machine's load beside it.
#   bench/startup.sh [--cores N] [BINARY] [RUNS]   (default build/release/longshot, 9 runs).
#   Starts its own Xvfb when there is no display. --cores N runs the game on N processors.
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
    allowed=$(python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[:'"$cores"'])))')
    pin=(taskset -c "$allowed")
fi
binary=${1:-build/release/longshot}
runs=${2:-9}
assets=${LONGSHOT_ASSETS:-assets}
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
if [ -z "${DISPLAY:-}" ]; then
    "${pin[@]}" Xvfb :59 -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:59
    sleep 0.5
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)${cores:+, on $cores processors}, $runs launches"
for n in $(seq "$runs"); do
    # A fresh save each time: the first launch of a new player, as the store opens it.
    "${pin[@]}" "$binary" --assets "$assets" --save "$work/save$n" --frames 1 \
        --stats "$work/boot$n.json" 2>/dev/null
done
python3 - "$work" "$runs" <<'PY'
import json, statistics, sys
times = sorted(json.load(open(f"{sys.argv[1]}/boot{n}.json"))["startup_ms"]
               for n in range(1, int(sys.argv[2]) + 1))
print(f"start-up to the first frame shown: median {statistics.median(times):.0f} ms, "
      f"min {times[0]:.0f} ms, max {times[-1]:.0f} ms")
PY
