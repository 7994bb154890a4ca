#!/usr/bin/env bash
# Wall-clock time of whole headless runs, process start and scene loading included: each
# script run RUNS times on one core, the median printed, with the machine's load beside it.
# Real time over run time is the speed-up: 120 s of play in 60 ms is 2,000x.
#   bench/headless-runs.sh [BINARY] [CORE] [RUNS]   (LONGSHOT_ASSETS for a binary elsewhere)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/release/longshot}
core=${2:-2}
runs=${3:-5}
start_only=$(mktemp --suffix=.lss)
trap 'rm -f "$start_only"' EXIT
sed 's/^wait 120$/frames 1/' "$here/level30-fight.lss" >"$start_only"

median() {
    local script=$1 times=()
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(date +%s%N)
        taskset -c "$core" "$game" run "$script" >/dev/null || { echo failed; return; }
        t1=$(date +%s%N)
        times+=($(((t1 - t0) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg), core $core, median of $runs"
printf '%-58s %8s us\n' "level 30, 120 s fight (level30-fight.lss)" "$(median "$here/level30-fight.lss")"
printf '%-58s %8s us\n' "level 30, 120 s, all 41 fighting (level30-all-fight.lss)" "$(median "$here/level30-all-fight.lss")"
printf '%-58s %8s us\n' "level 30, start and load only (frames 1)" "$(median "$start_only")"
printf '%-58s %8s us\n' "every level won (kit/all_levels.lss)" \
    "$(median "$here/../tests/scenarios/kit/all_levels.lss")"
