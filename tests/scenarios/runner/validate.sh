#!/usr/bin/env bash
# `longshot validate`: the game's scenes and a test folder pass; a broken folder fails
# with every fault named by file and place.
set -u
data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$LONGSHOT" validate >/dev/null || { echo "FAIL: the game's scenes do not validate"; exit 1; }
"$LONGSHOT" validate "$data/runner-ui" >/dev/null || { echo "FAIL: runner-ui"; exit 1; }
"$LONGSHOT" validate "$data/runner-ui/scenes" >/dev/null || { echo "FAIL: a scenes folder itself"; exit 1; }

mkdir -p "$tmp/scenes"
cat >"$tmp/scenes/Broken.json" <<'EOF'
{
  "scene": "Broken",
  "objects": [
    { "name": "Canvas", "children": [
      { "name": "Label", "components": [{ "class": "Txet", "text": "x" }] }
    ] }
  ]
}
EOF
printf '{ "scene": "Cut", "objects": [ \n' >"$tmp/scenes/Cut.json"
"$LONGSHOT" validate "$tmp" >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 2 ] || { echo "FAIL: status $status for broken scenes"; exit 1; }
grep -q "Broken.json: .*Canvas/Label.*Txet" "$tmp/err" || { echo "FAIL: no place for the unknown class: $(cat "$tmp/err")"; exit 1; }
grep -q "Cut.json: line 2" "$tmp/err" || { echo "FAIL: no line for the cut file: $(cat "$tmp/err")"; exit 1; }

# A run refuses to start a scene that does not build, with the same place named.
cp "$data/runner-ui/scenes/splash.json" "$tmp/scenes/"
printf 'start Broken\nframes 1\n' >"$tmp/broken.lss"
"$LONGSHOT" run "$tmp/broken.lss" --assets "$tmp" >/dev/null 2>"$tmp/err"
status=$?
[ "$status" -eq 2 ] || { echo "FAIL: status $status for a run of a broken scene"; exit 1; }
grep -q "^$tmp/broken.lss:1: .*Broken.json: Canvas/Label: unknown class \"Txet\"" "$tmp/err" ||
    { echo "FAIL: run message: $(cat "$tmp/err")"; exit 1; }

"$LONGSHOT" validate "$tmp/none" 2>/dev/null
[ $? -eq 2 ] || { echo "FAIL: a missing folder"; exit 1; }
echo "ok"
