#!/usr/bin/env bash
# A run that cannot read its script or write its trace says so and fails: an endless
# standard input is cut off, and a trace that did not reach its file (a full disk) is not
# a passing run.
set -u
data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data" && pwd)/runner-ui"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$LONGSHOT" run - --assets "$data" </dev/zero >/dev/null 2>"$tmp/err"
status=$?
[ "$status" -eq 2 ] || { echo "FAIL: status $status for a script of endless zeros"; exit 1; }
grep -qx "longshot run: cannot read the script from standard input: more than the 16 MiB a file of this kind may have" "$tmp/err" ||
    { echo "FAIL: message: $(cat "$tmp/err")"; exit 1; }

printf 'start Menu\nframes 3\nexpect scene Menu\n' >"$tmp/t.lss"
"$LONGSHOT" run "$tmp/t.lss" --assets "$data" --trace /dev/full >/dev/null 2>"$tmp/err"
status=$?
[ "$status" -eq 2 ] || { echo "FAIL: status $status for a trace on a full disk"; exit 1; }
grep -qx "longshot run: the trace could not be written to the file /dev/full: No space left on device" "$tmp/err" ||
    { echo "FAIL: message: $(cat "$tmp/err")"; exit 1; }

# A failed expectation keeps its own status.
printf 'start Menu\nexpect scene splash\n' >"$tmp/f.lss"
"$LONGSHOT" run "$tmp/f.lss" --assets "$data" --trace /dev/full >/dev/null 2>"$tmp/err"
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status for a failed expectation"; exit 1; }
echo "ok"
