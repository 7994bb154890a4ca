#!/usr/bin/env bash
# --save DIR keeps the store between runs, as across restarts; without it nothing is kept.
set -u
data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data" && pwd)/runner-ui"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
run() { "$LONGSHOT" run - --assets "$data" "$@"; }

printf 'pref Cash 250\npref Level 3\nstart Menu\nframes 1\npref Level 4\n' |
    run --save "$tmp/save/nested" || { echo "FAIL: first run"; exit 1; }
[ -f "$tmp/save/nested/prefs.sqlite3" ] || { echo "FAIL: no store file in the save folder"; exit 1; }
printf 'expect pref Cash 250\nexpect pref Level 4\nstart Menu\nexpect pref Cash 250\n' |
    run --save "$tmp/save/nested" || { echo "FAIL: the second run did not see the first's writes"; exit 1; }

printf 'pref Cash 250\nstart Menu\nframes 1\n' | run || { echo "FAIL: run without a save folder"; exit 1; }
printf 'expect pref Cash 0\n' | run || { echo "FAIL: a run without --save kept something"; exit 1; }
echo "ok"
