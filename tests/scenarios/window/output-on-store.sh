#!/usr/bin/env bash
# An output file aimed at the preference store or one of its journal files is refused with
# a clear message and a failed status, and the save is left as it was: in the window
# (--trace, --stats, --layout, --screenshot) and in the runner (--trace).
source "$(dirname "$0")/xvfb.bash"
start_display

save="$WORK/save"
store="$save/prefs.sqlite3"
printf 'pref Cash 250\npref Level 3\nstart MainMenu\nframes 1\n' |
    "$LONGSHOT" run - --save "$save" --assets "$LONGSHOT_ASSETS" >/dev/null
[ -f "$store" ] || { echo "FAIL: no store to aim at"; exit 1; }
cp "$store" "$WORK/store.before"
ln -s "$store" "$WORK/link-to-store"

# refused WHAT STATUS ERRFILE: the run failed, said why, and the save is whole.
refused() {
    local what=$1 status=$2 err=$3
    [ "$status" -ne 0 ] || { echo "FAIL: $what: status 0"; cat "$err"; exit 1; }
    grep -q "preference store" "$err" || { echo "FAIL: $what: no clear message"; cat "$err"; exit 1; }
    cmp -s "$store" "$WORK/store.before" || { echo "FAIL: $what: the store was overwritten"; exit 1; }
    for side in -wal -shm -journal; do
        [ ! -e "$store$side" ] || { echo "FAIL: $what: $store$side was written"; exit 1; }
    done
}

targets=("$store" "$store-wal" "$store-shm" "$store-journal" "$WORK/link-to-store"
         "$save/../save/./prefs.sqlite3")
for target in "${targets[@]}"; do
    for option in --trace --stats --layout --screenshot; do
        extra=()
        [ "$option" = --layout ] && extra=(--screenshot "$WORK/shot.png")
        status=0
        game --frames 1 "${extra[@]}" "$option" "$target" 2>"$WORK/err" >/dev/null || status=$?
        refused "window $option $target" "$status" "$WORK/err"
    done
    status=0
    printf 'start MainMenu\nframes 1\n' |
        "$LONGSHOT" run - --save "$save" --assets "$LONGSHOT_ASSETS" --trace "$target" \
            2>"$WORK/err" >/dev/null || status=$?
    refused "run --trace $target" "$status" "$WORK/err"
done

# Without --save the window keeps its store in the user's data folder: the same holds there.
export XDG_DATA_HOME="$WORK/data"
mkdir -p "$XDG_DATA_HOME/longshot"
cp "$WORK/store.before" "$XDG_DATA_HOME/longshot/prefs.sqlite3"
status=0
"$LONGSHOT" --assets "$LONGSHOT_ASSETS" --frames 1 --trace "$XDG_DATA_HOME/longshot/prefs.sqlite3" \
    2>"$WORK/err" >/dev/null || status=$?
[ "$status" -ne 0 ] && grep -q "preference store" "$WORK/err" &&
    cmp -s "$XDG_DATA_HOME/longshot/prefs.sqlite3" "$WORK/store.before" ||
    { echo "FAIL: --trace on the default store: status $status"; cat "$WORK/err"; exit 1; }

# An output beside the store, not on it, is fine.
game --frames 1 --trace "$save/trace.jsonl" >/dev/null 2>"$WORK/err" ||
    { echo "FAIL: a trace beside the store was refused"; cat "$WORK/err"; exit 1; }
[ -s "$save/trace.jsonl" ] || { echo "FAIL: no trace beside the store"; exit 1; }
echo "ok"
