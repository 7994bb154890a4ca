#!/usr/bin/env bash
# Runs every fuzz target from its seeds for a short while (FUZZ_SECONDS each, default 10),
# all at once. New inputs go to a scratch folder that is removed at the end; an input that
# breaks a target is kept in BUILD/crashes and the script fails.
#   fuzz/smoke.sh BUILD        (BUILD holds fuzz_scene_loader, fuzz_script_parser,
#                              fuzz_pref_store, fuzz_replay_reader, fuzz_player_settings)
set -euo pipefail
build="$(cd "${1:?usage: fuzz/smoke.sh BUILD}" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-10}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/crashes"

# Each target: its own committed seeds first, then the game's own files of that kind.
declare -A seeds=(
    [scene_loader]="$root/fuzz/corpus/scene_loader $root/assets/scenes $root/tests/data"
    [script_parser]="$root/fuzz/corpus/script_parser $root/tests/scenarios"
    [pref_store]="$root/fuzz/corpus/pref_store"
    [replay_reader]="$root/fuzz/corpus/replay_reader"
    [player_settings]="$root/fuzz/corpus/player_settings"
)
pids=()
for target in "${!seeds[@]}"; do
    mkdir "$scratch/$target"
    # shellcheck disable=SC2086 # the seed folders are words
    (cd "$scratch" && "$build/fuzz_$target" -max_total_time="$seconds" -timeout=30 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
        "$scratch/$target" ${seeds[$target]} >"$scratch/$target.log" 2>&1) &
    pids+=("$!:$target")
done
failed=0
for entry in "${pids[@]}"; do
    target="${entry#*:}"
    if wait "${entry%%:*}"; then
        runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$scratch/$target.log" | grep -o '[0-9]*$' || echo "?")
        echo "fuzz_$target: clean, $runs runs in ${seconds} s"
    else
        echo "FAIL: fuzz_$target (input kept in $build/crashes):"
        grep -v '^#\|^INFO' "$scratch/$target.log" | tail -40
        failed=1
    fi
done
exit "$failed"
