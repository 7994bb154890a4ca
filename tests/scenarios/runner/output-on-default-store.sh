#!/usr/bin/env bash
# The player's own save is guarded from every output option, whichever save folder a command
# uses: `run --trace` without --save, `run --trace` with another --save, and `replay --trace`
# all refuse the default store and its side files and leave them as they were.
set -u
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data"
home="$XDG_DATA_HOME/longshot"
store="$home/prefs.sqlite3"
printf 'pref Cash 250\nstart MainMenu\nframes 1\n' |
    "$LONGSHOT" run - --save "$home" --assets "$LONGSHOT_ASSETS" >/dev/null ||
    { echo "FAIL: no store to aim at"; exit 1; }
cp "$store" "$tmp/store.before"
printf '{}\n' >"$tmp/any.replay"

# refused WHAT STATUS: the command failed, said why, and the save is whole.
refused() {
    [ "$2" -ne 0 ] || { echo "FAIL: $1: status 0"; cat "$tmp/err"; exit 1; }
    grep -q "preference store" "$tmp/err" || { echo "FAIL: $1: no clear message"; cat "$tmp/err"; exit 1; }
    cmp -s "$store" "$tmp/store.before" || { echo "FAIL: $1: the store was overwritten"; exit 1; }
    for side in -wal -shm -journal -pending; do
        [ ! -e "$store$side" ] || { echo "FAIL: $1: $store$side was written"; exit 1; }
    done
}

for target in "$store" "$store-wal" "$store-pending" "$home/../longshot/prefs.sqlite3"; do
    status=0
    printf 'start MainMenu\nframes 1\n' |
        "$LONGSHOT" run - --assets "$LONGSHOT_ASSETS" --trace "$target" 2>"$tmp/err" >/dev/null ||
        status=$?
    refused "run --trace $target without --save" "$status"
    status=0
    printf 'start MainMenu\nframes 1\n' |
        "$LONGSHOT" run - --save "$tmp/other" --assets "$LONGSHOT_ASSETS" --trace "$target" \
            2>"$tmp/err" >/dev/null || status=$?
    refused "run --trace $target with another --save" "$status"
    status=0
    "$LONGSHOT" replay "$tmp/any.replay" --assets "$LONGSHOT_ASSETS" --trace "$target" \
        2>"$tmp/err" >/dev/null || status=$?
    refused "replay --trace $target" "$status"
done
echo "ok"
