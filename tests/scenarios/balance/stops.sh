#!/usr/bin/env bash
# `longshot balance` under attack: a pipe where summary.json goes is refused at once and left
# alone; SIGTERM or SIGINT ends every run with the command and leaves no scratch folder.
set -u
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
mkdir "$tmp/scratch"

mkdir "$tmp/piped"
mkfifo "$tmp/piped/summary.json"
status=0
timeout 60 "$LONGSHOT" balance --assets "$LONGSHOT_ASSETS" --levels 1 --seeds 1 \
    --out "$tmp/piped" 2>"$tmp/err" || status=$?
[ "$status" -eq 2 ] || fail "a pipe at summary.json: status $status, not 2"
grep -q "piped/summary.json is not a regular file" "$tmp/err" || fail "the pipe not named: $(cat "$tmp/err")"
[ -p "$tmp/piped/summary.json" ] || fail "the pipe was not left alone"

for signal in TERM INT; do
    out="$tmp/stopped-$signal"
    # Started straight from here, so that the signal goes to the command itself.
    TMPDIR="$tmp/scratch" "$LONGSHOT" balance --assets "$LONGSHOT_ASSETS" --levels 1-30 \
        --seeds 2 --jobs 2 --out "$out" 2>"$tmp/err" &
    pid=$!
    # Once the first runs are done, the next ones are playing.
    for _ in $(seq 1 600); do  # up to 30 s on a loaded machine
        grep -q "^balance: 2/" "$tmp/err" && break
        sleep 0.05
    done
    grep -q "^balance: 2/" "$tmp/err" || fail "$signal: no run played: $(cat "$tmp/err")"
    kill -s "$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -ne 0 ] || fail "$signal: the stopped balance ended with status 0"
    grep -q "stopped by" "$tmp/err" || fail "$signal: no word of the stop: $(tail -c 300 "$tmp/err")"
    # The runs are forks of the command: each names the same --out.
    sleep 0.2
    if pgrep -f -- "--out $out" >/dev/null; then fail "$signal: runs play on without the command"; fi
    [ -z "$(ls -A "$tmp/scratch")" ] || fail "$signal: scratch folders left behind: $(ls "$tmp/scratch")"
    rm -rf "$tmp/scratch"/*
done

[ "$failures" -eq 0 ] && echo "ok"
exit $((failures > 0))
