#!/usr/bin/env bash
# Exit statuses, where messages go, and usage errors of the command line.
set -u
data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data" && pwd)/runner-ui"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# check STATUS STDERR STDOUT SCRIPT: runs SCRIPT from a file, compares everything.
check() {
    local want_status=$1 want_err=$2 want_out=$3 script=$4
    printf '%s\n' "$script" >"$tmp/s.lss"
    "$LONGSHOT" run "$tmp/s.lss" --assets "$data" >"$tmp/out" 2>"$tmp/err"
    local status=$?
    local err out
    err="$(cat "$tmp/err")"
    out="$(cat "$tmp/out")"
    want_err="${want_err//SCRIPT/$tmp/s.lss}"
    [ "$status" -eq "$want_status" ] || fail "status $status, not $want_status, for: $script"
    [ "$err" = "$want_err" ] || fail "standard error \"$err\", not \"$want_err\", for: $script"
    [ "$out" = "$want_out" ] || fail "standard output \"$out\", not \"$want_out\", for: $script"
}

check 0 "" "" $'start Menu\nexpect scene Menu\nframes 2'
check 0 "" $'Hello World\n3' $'start Menu\nprint text Text#0\nframes 3\nprint value Slider#0'
check 1 'SCRIPT:2: expected "Good bye", got "Hello World"' "" \
    $'start Menu\nexpect text Text#0 "Good bye"\nprint scene'
check 1 "SCRIPT:3: expected 0.5, got 3" "Menu" \
    $'start Menu\nprint scene\nexpect value Slider#0 0.5'
check 1 "SCRIPT:2: expected pressable, got not pressable (Canvas/Locked)" "" \
    $'start Menu\npress Button#1'
check 1 "SCRIPT:2: expected pressable, got hidden (Canvas/Panel/Inner)" "" \
    $'start Menu\npress Button#2'
check 2 'SCRIPT:3: unknown command "jump"' "" $'start Menu\nframes 1\njump'
check 2 'SCRIPT:1: unknown scene "GamePlay" (scenes: Menu, splash)' "" 'start GamePlay'
check 2 'SCRIPT:2: unknown class "Tiemr"' "" $'start Menu\nexpect field Tiemr.timer 120'

# Standard input, and its name in messages.
out="$(printf 'start Menu\nprint text Text#0\n' | "$LONGSHOT" run - --assets "$data" 2>&1)"
[ "$out" = "Hello World" ] || fail "script from standard input printed \"$out\""
err="$(printf 'start Menu\nexpect scene splash\n' | "$LONGSHOT" run - --assets "$data" 2>&1)"
[ "$err" = "-:2: expected splash, got Menu" ] || fail "standard input message \"$err\""

# The trace on standard output: JSON lines, with the prints where they happened.
printf 'start Menu\nprint scene\npress Button#0\n' >"$tmp/t.lss"
"$LONGSHOT" run "$tmp/t.lss" --assets "$data" --trace - >"$tmp/out" 2>"$tmp/err" || fail "trace run"
expected='{"frame":0,"time":0,"kind":"scene","name":"splash"}
{"frame":0,"time":0,"kind":"sound","object":"Jingle","op":"play"}
{"frame":0,"time":0,"kind":"scene","name":"Menu"}
Menu
{"frame":0,"time":0,"kind":"sound","object":"Music","op":"play"}'
[ "$(cat "$tmp/out")" = "$expected" ] || fail "trace on standard output: $(cat "$tmp/out")"

# Usage errors: status 2 with a message.
usage() {
    local want=$1
    shift
    "$LONGSHOT" "$@" >"$tmp/out" 2>"$tmp/err"
    local status=$?
    [ "$status" -eq 2 ] || fail "status $status for: $*"
    grep -qF -- "$want" "$tmp/err" || fail "no \"$want\" in: $(cat "$tmp/err") (for: $*)"
}
usage "SCRIPT is required" run
usage "longshot run: cannot read the script file $tmp/none.lss" run "$tmp/none.lss" --assets "$data"
usage "--seed" run "$tmp/t.lss" --seed many
usage "--seed" run "$tmp/t.lss" --seed -1
usage "--seed" run "$tmp/t.lss" --seed 18446744073709551616
usage "longshot run: no scene folder $tmp/scenes" run "$tmp/t.lss" --assets "$tmp"
usage "cannot write the trace file $tmp/no/such/trace" run "$tmp/t.lss" --assets "$data" \
    --trace "$tmp/no/such/trace"
usage "cannot use the save folder $tmp/t.lss" run "$tmp/t.lss" --assets "$data" --save "$tmp/t.lss"
usage "frobnicate" frobnicate
usage "--frames" run "$tmp/t.lss" --frames 3

# --assets may name the folder that holds scenes/, or the scene folder itself.
out="$("$LONGSHOT" run "$tmp/t.lss" --assets "$data/scenes" 2>&1)"
[ "$out" = "Menu" ] || fail "--assets naming the scene folder itself: $out"

# A trace file of an earlier run never survives, even a run that stops at its syntax.
echo stale >"$tmp/trace.jsonl"
printf 'start Menu\nframes x\n' >"$tmp/bad.lss"
"$LONGSHOT" run "$tmp/bad.lss" --assets "$data" --trace "$tmp/trace.jsonl" 2>/dev/null
[ ! -s "$tmp/trace.jsonl" ] || fail "a stale trace survived: $(cat "$tmp/trace.jsonl")"

"$LONGSHOT" --version | grep -qE '^longshot [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"
"$LONGSHOT" --help | grep -q "validate" || fail "--help"
"$LONGSHOT" run --help | grep -q -- "--save" || fail "run --help"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
