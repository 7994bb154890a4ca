#!/usr/bin/env bash
# The same frame draws the same: level 30 through the scope, its soldiers near and far at
# every detail, twice from a fresh save, draws the same number of triangles both times.
source "$(dirname "$0")/xvfb.bash"
start_display

cat >"$WORK/scoped.script" <<SCRIPT
pref buydefault 1
pref autoShoot 0
pref unlocklevel 29
pref Level 29
start GamePlay
frames 2
aim enemy
scope on
zoom 2
frames 20
SCRIPT

triangles() {  # RUN: the triangles of the run's last frame
    rm -rf "$WORK/save"
    game --script "$WORK/scoped.script" --frames 2 --size 1280x720 --stats "$WORK/$1.json" 2>/dev/null
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["last_frame"]["triangles"])' \
        "$WORK/$1.json"
}
first=$(triangles first)
second=$(triangles second)
echo "triangles drawn: $first, then $second"
[ "$first" -gt 0 ] || { echo "FAIL: nothing drawn"; exit 1; }
[ "$first" = "$second" ] || { echo "FAIL: the same frame drew $first triangles, then $second"; exit 1; }
echo "ok"
