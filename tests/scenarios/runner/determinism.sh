#!/usr/bin/env bash
# Same script, same seed, same assets: the same trace, byte for byte.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
data="$here/../../data/runner-ui"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/play.lss" <<'EOF'
pref Cash 10
start Menu
press Button#0
show UiRect#0/Panel
wait 0.5
press UiRect#0/Panel/Inner
timescale 0.5
hide UiRect#0/Panel
wait 1.25
EOF
# The game itself: ad loads on their own thread, kills, chance-driven slow motion, NPCs.
cat >"$tmp/level.lss" <<'EOF'
ads delay 0.2
start GamePlay
frames 1
ai on
slowmo 0.5
kill
kill head range 30
wait 2
kill-untagged
hit 10
wait 3
EOF
for assets_script in "$data $tmp/play.lss" "$LONGSHOT_ASSETS $tmp/level.lss" \
    "$LONGSHOT_ASSETS $here/../../../assets/demo.lss"; do
    set -- $assets_script
    "$LONGSHOT" run "$2" --assets "$1" --seed 42 --trace "$tmp/a.jsonl" >/dev/null || { echo "FAIL: run 1 of $2"; exit 1; }
    "$LONGSHOT" run "$2" --assets "$1" --seed 42 --trace "$tmp/b.jsonl" >/dev/null || { echo "FAIL: run 2 of $2"; exit 1; }
    [ -s "$tmp/a.jsonl" ] || { echo "FAIL: empty trace for $2"; exit 1; }
    cmp "$tmp/a.jsonl" "$tmp/b.jsonl" || { echo "FAIL: traces of $2 differ"; exit 1; }
done
echo "ok"
