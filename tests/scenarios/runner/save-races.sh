#!/usr/bin/env bash
# Eight runs started at once on an empty save folder all keep what they wrote; a run whose
# save folder cannot take its changes says so on standard error and fails.
set -u
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
run() { "$LONGSHOT" run - --assets "$LONGSHOT_ASSETS" "$@"; }

for trial in 1 2 3; do
    save="$tmp/race-$trial"
    pids=()
    for racer in 1 2 3 4 5 6 7 8; do
        printf 'pref Racer%s %s\nstart MainMenu\nframes 2\n' "$racer" "$racer" |
            run --save "$save" >/dev/null 2>"$tmp/err-$racer" &
        pids+=($!)
    done
    for racer in 1 2 3 4 5 6 7 8; do
        wait "${pids[$((racer - 1))]}" ||
            { echo "FAIL: trial $trial, racer $racer failed"; cat "$tmp/err-$racer"; exit 1; }
    done
    check=""
    for racer in 1 2 3 4 5 6 7 8; do check+="expect pref Racer$racer $racer"$'\n'; done
    printf '%s' "$check" | run --save "$save" >/dev/null 2>"$tmp/err" ||
        { echo "FAIL: trial $trial: a racer's value was not saved"; cat "$tmp/err"; exit 1; }
done

# A side file of the store that is a link: the store is left alone and kept in memory, so
# the run's changes cannot be saved.
save="$tmp/linked"
mkdir -p "$save"
ln -s "$tmp/nowhere" "$save/prefs.sqlite3-journal"
status=0
printf 'pref Cash 150\n' | run --save "$save" >/dev/null 2>"$tmp/err" || status=$?
[ "$status" -eq 2 ] || { echo "FAIL: a run that saved nothing exited $status"; cat "$tmp/err"; exit 1; }
grep -q "could not be saved" "$tmp/err" || { echo "FAIL: no word of the lost values"; cat "$tmp/err"; exit 1; }
# Writing nothing loses nothing.
printf 'expect pref Cash 0\n' | run --save "$save" >/dev/null 2>"$tmp/err" ||
    { echo "FAIL: a run that wrote nothing failed"; cat "$tmp/err"; exit 1; }
echo "ok"
