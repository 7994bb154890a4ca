#!/usr/bin/env bash
# The settings sheet with a game controller only, through SDL's virtual joystick (as in
# controller.sh): A on its way in opens it, on the game's settings panel and on the pause
# panel; the d-pad or the left stick moves a white focus frame over the page tabs, the rows
# and the two buttons; left and right change the value in focus (held, again and again);
# A presses; B leaves a key's capture, then closes the sheet. What was set is in the save
# for the next start.
source "$(dirname "$0")/xvfb.bash"
start_display

# The screenshots' window is never shown, so it never has the focus; SDL hands it the
# controller's events all the same.
export SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1

# presses FRAME MOVE...: the controller plugged in, then each move in turn, four frames
# apart from FRAME. A move is a button pressed and let go ("dpdown", "a"), a button held
# for N frames ("dpright*N"), or the left stick tilted down or up for a frame ("ldown",
# "lup").
presses() {
    local frame=$1; shift
    echo "0 pad attach"
    for move in "$@"; do
        local held=1 button=$move
        if [[ $move == *"*"* ]]; then held=${move#*\*}; button=${move%\**}; fi
        case $button in
            ldown) echo "$frame pad axis lefty 32767"; echo "$((frame + 1)) pad axis lefty 0" ;;
            lup) echo "$frame pad axis lefty -32768"; echo "$((frame + 1)) pad axis lefty 0" ;;
            *) echo "$frame pad button $button down"; echo "$((frame + held)) pad button $button up" ;;
        esac
        frame=$((frame + held + 3))
    done
}
# The frames a timeline of moves needs, with a few to spare.
frames_for() {
    local frames=14
    for move in "$@"; do
        local held=1
        [[ $move == *"*"* ]] && held=${move#*\*}
        frames=$((frames + held + 3))
    done
    echo "$frames"
}
# What the focus frame is round on the sheet in a layout: the first of the sheet's items
# inside it, "no frame", or "closed" when the sheet is not up.
framed() {
    python3 -c 'import json,sys
items = json.load(open(sys.argv[1]))["items"]
if not any(i["path"] == "Settings" for i in items): print("closed"); sys.exit()
frame = next((i["rect"] for i in items if i["path"] == "pad/focus"), None)
if frame is None: print("no frame"); sys.exit()
x, y, w, h = frame
inside = [i["path"] for i in items if i["path"].startswith("Settings/")
          and i["rect"][0] >= x and i["rect"][1] >= y
          and i["rect"][0] + i["rect"][2] <= x + w and i["rect"][1] + i["rect"][3] <= y + h]
print(inside[0] if inside else "a frame round nothing of the sheet")' "$1"
}
# The text of an item in a layout.
text_of() {
    python3 -c 'import json,sys
print(next((i.get("text", "") for i in json.load(open(sys.argv[1]))["items"] if i["path"] == sys.argv[2]), "(none)"))' "$1" "$2"
}
# sheet NAME START MOVES...: a run on START ("menu" or "pause") with the controller's moves.
printf 'start MainMenu\nframes 2\n' >"$WORK/menu.script"
printf 'pref buydefault 1\npref Level 0\nstart GamePlay\nframes 2\ncall GameManager.Pause\nframes 2\n' \
    >"$WORK/pause.script"
# RECORD, when set, names a file the run is recorded to.
sheet() {
    local name=$1 start=$2; shift 2
    presses 10 "$@" >"$WORK/$name.input"
    shot "$name" --script "$WORK/$start.script" --size 1280x720 --frames "$(frames_for "$@")" \
        --test-input "$WORK/$name.input" --trace "$WORK/$name.jsonl" ${RECORD:+--record "$RECORD"}
}
# Into the sheet from the main menu: the gear, then MORE › on the settings panel; and from a
# paused level: Settings under the pause's buttons.
from_menu="dpdown dpleft a dpup dpright a"
from_pause="dpdown dpdown dpdown a"

echo "the d-pad and the left stick move the focus over the sheet"
# start | moves after the way in | what the frame is round
cases=(
    "menu||Settings/settings.mouseSensitivity/Label"
    "pause||Settings/settings.mouseSensitivity/Label"
    "menu|dpup|Settings/Tab/controls"
    "menu|dpup dpup|Settings/Tab/controls"
    "menu|dpup dpright dpright|Settings/Tab/display"
    "menu|dpup dpright dpright dpdown dpdown|Settings/settings.window.width/Label"
    "menu|dpup dpright dpright dpright dpright dpdown dpdown dpright|Settings/settings.key.nextGun/Label"
    "menu|dpup dpright dpright dpright dpdown dpdown dpright dpleft|Settings/settings.key.scope/Label"
    "menu|dpup dpright dpright dpright dpdown dpdown dpdown dpdown dpdown|Settings/Reset"
    "menu|dpup dpright dpright dpright dpdown dpdown dpright dpdown dpdown dpdown|Settings/Done"
    "menu|dpdown dpdown dpdown dpdown|Settings/settings.padAimStick/Label"
    "menu|dpdown dpdown dpdown dpdown dpdown dpdown|Settings/Done"
    "menu|dpdown dpdown dpdown dpdown dpdown dpleft|Settings/Reset"
    "menu|dpdown dpdown dpdown dpdown dpdown dpleft dpup|Settings/settings.padAimStick/Label"
    "menu|ldown ldown|Settings/settings.invertY/Label"
    "menu|ldown ldown lup|Settings/settings.scopedSensitivity/Label"
    "menu|b|closed"
    "pause|b|closed"
)
n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r start moves want <<<"$entry"
    way=$from_menu; [ "$start" = pause ] && way=$from_pause
    # shellcheck disable=SC2086
    sheet "focus$n" "$start" $way $moves
    got=$(framed "$WORK/focus$n.json")
    [ "$got" = "$want" ] || { echo "FAIL: on the $start's sheet after \"$moves\" the frame is round $got, not $want"; exit 1; }
    n=$((n + 1))
done
# The frame is drawn in white round the row in focus, the row's label in gold.
expect_focus_frame focus0
# The pause stays up behind the sheet, and B brings the player back to it.
grep -q '"object":"Canvas/PausePanel","value":false' "$WORK/focus$((n - 1)).jsonl" &&
    { echo "FAIL: the sheet's controller presses reached the pause panel below it"; exit 1; }

echo "a key's row: A waits for a key, B keeps the old one, B again closes the sheet"
keys="dpup dpright dpright dpright dpdown dpdown dpdown"
# shellcheck disable=SC2086
sheet capture menu $from_menu $keys a
[ "$(text_of "$WORK/capture.json" Settings/settings.key.reload/Key)" = "Press a key…" ] ||
    { echo "FAIL: A on the Reload row did not wait for a key"; exit 1; }
grep -qF "Esc or B keeps R" <<<"$(text_of "$WORK/capture.json" Settings/Notice)" ||
    { echo "FAIL: the sheet does not say B keeps the key: $(text_of "$WORK/capture.json" Settings/Notice)"; exit 1; }
# shellcheck disable=SC2086
sheet kept menu $from_menu $keys a b
[ "$(text_of "$WORK/kept.json" Settings/settings.key.reload/Key)" = "R" ] && [ "$(framed "$WORK/kept.json")" != closed ] ||
    { echo "FAIL: B while a key was awaited did not keep R on the open sheet"; exit 1; }
# shellcheck disable=SC2086
sheet closed menu $from_menu $keys a b b
[ "$(framed "$WORK/closed.json")" = closed ] || { echo "FAIL: the second B did not close the sheet"; exit 1; }

echo "a controller-only player changes settings, closes the sheet, and finds them after a restart"
# Mouse sensitivity held up for a second: one step, then one each 0.06 s after 0.4 s (ten
# more); invert Y on; the left stick aims; the music down two steps and the display's vertical
# sync on, on their pages; B closes the sheet.
# shellcheck disable=SC2086
RECORD="$WORK/changed.replay" sheet changed menu $from_menu "dpright*60" dpdown dpdown dpright dpdown dpdown dpright \
    dpup dpup dpup dpup dpup dpright ldown ldown ldown dpleft dpleft \
    dpup dpup dpup dpright ldown ldown ldown dpright b
[ "$(framed "$WORK/changed.json")" = closed ] || { echo "FAIL: B did not close the sheet"; exit 1; }
# Played again from its recording, the session does and writes the very same.
"$LONGSHOT" replay "$WORK/changed.replay" --assets "$LONGSHOT_ASSETS" --trace "$WORK/replayed.jsonl"
cmp "$WORK/changed.jsonl" "$WORK/replayed.jsonl" || { echo "FAIL: the replay's trace differs from the session's"; exit 1; }
grep -q '"kind":"pref","key":"settings.vsync","value":1' "$WORK/changed.jsonl" ||
    { echo "FAIL: the session's trace does not show the sheet's last change"; exit 1; }
cat >"$WORK/written.lss" <<'SCRIPT'
expect pref settings.mouseSensitivity 175
expect pref settings.invertY 1
expect pref settings.padAimStick 1
expect pref settings.volume.music 90
expect pref settings.vsync 1
expect pref settings.fieldOfView 0
SCRIPT
"$LONGSHOT" run "$WORK/written.lss" --save "$WORK/save" --assets "$LONGSHOT_ASSETS" ||
    { echo "FAIL: the controller's changes were not written as set"; exit 1; }
shot reopened --start MainMenu --settings controls --size 1280x720
for entry in "settings.padAimStick/Value|Left stick" "settings.invertY/Value|On" \
    "settings.mouseSensitivity/Value|0.175°/px"; do
    IFS='|' read -r item want <<<"$entry"
    got=$(text_of "$WORK/reopened.json" "Settings/$item")
    [ "$got" = "$want" ] || { echo "FAIL: after a restart the sheet shows $item \"$got\", not \"$want\""; exit 1; }
done
echo "ok"
