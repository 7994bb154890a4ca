#!/usr/bin/env bash
# `longshot validate`: the game's scenes pass; a folder without one of the scenes the game
# starts on, or a broken one, fails with every fault named by file and place, control
# characters shown escaped.
set -u
data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$LONGSHOT" validate >/dev/null || { echo "FAIL: the game's scenes do not validate"; exit 1; }

# A folder without one of the three scenes the game starts on cannot start the game: each
# missing one is named. The runner's test folder holds good files, but not the game's scenes.
for folder in "$data/runner-ui" "$data/runner-ui/scenes"; do
    status=0
    "$LONGSHOT" validate "$folder" >/dev/null 2>"$tmp/err" || status=$?
    [ "$status" -eq 2 ] || { echo "FAIL: status $status for $folder without the game's scenes"; exit 1; }
    for scene in MainMenu GamePlay; do
        grep -q "runner-ui/scenes/$scene.json: missing" "$tmp/err" || { echo "FAIL: $scene not named: $(cat "$tmp/err")"; exit 1; }
    done
    [ "$(wc -l <"$tmp/err")" -eq 2 ] || { echo "FAIL: faults beside the missing scenes: $(cat "$tmp/err")"; exit 1; }
done
for scene in splash MainMenu GamePlay; do
    rm -rf "$tmp/game" && mkdir -p "$tmp/game/scenes" && cp "$LONGSHOT_ASSETS"/scenes/*.json "$tmp/game/scenes/"
    rm "$tmp/game/scenes/$scene.json"
    status=0
    "$LONGSHOT" validate "$tmp/game" >"$tmp/out" 2>"$tmp/err" || status=$?
    [ "$status" -eq 2 ] || { echo "FAIL: status $status without $scene.json: $(cat "$tmp/out")"; exit 1; }
    grep -q "scenes/$scene.json: missing: the game cannot start without the scene \"$scene\"" "$tmp/err" ||
        { echo "FAIL: the missing $scene.json not named: $(cat "$tmp/err")"; exit 1; }
done

# Control characters in a scene's names are shown escaped: a NUL cuts no message short and
# no raw byte reaches the terminal.
rm -rf "$tmp/game" && mkdir -p "$tmp/game/scenes" && cp "$LONGSHOT_ASSETS"/scenes/*.json "$tmp/game/scenes/"
python3 - "$tmp/game/scenes/splash.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
scene["objects"][0]["name"] = "Boot\u0000Canvas\u001b[31m"
scene["objects"][0]["components"][0]["bogus"] = 1
json.dump(scene, open(sys.argv[1], "w"))
PY
"$LONGSHOT" validate "$tmp/game" >/dev/null 2>"$tmp/err"
grep -qF 'splash.json: Boot\u0000Canvas\u001b[31m: UiRect.bogus: no such field' "$tmp/err" ||
    { echo "FAIL: the name is not shown escaped: $(cat -A "$tmp/err")"; exit 1; }
if LC_ALL=C grep -qP '[\x00-\x08\x0b-\x1f\x7f]' "$tmp/err"; then echo "FAIL: validate printed control characters"; exit 1; fi
printf 'start splash\nframes 1\n' >"$tmp/boot.lss"
"$LONGSHOT" run "$tmp/boot.lss" --assets "$tmp/game" >/dev/null 2>"$tmp/err"
grep -qF 'Boot\u0000Canvas\u001b[31m: UiRect.bogus: no such field' "$tmp/err" ||
    { echo "FAIL: the run's message is cut at the NUL: $(cat -A "$tmp/err")"; exit 1; }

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
