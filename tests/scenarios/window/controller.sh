#!/usr/bin/env bash
# A game controller, through SDL's virtual joystick (the window's test-only --test-input):
# the d-pad moves a focus frame over the menus' buttons and A presses the one in focus; in a
# level the right stick aims (the left one when the player's setting says so), the right
# trigger fires, the left one scopes, the bumpers change guns and Start pauses; the
# controller can be unplugged and plugged in again during play.
source "$(dirname "$0")/xvfb.bash"
start_display

# presses FRAME BUTTON...: the controller plugged in, then each button pressed and let go in
# turn, four frames apart from FRAME.
presses() {
    local frame=$1; shift
    echo "0 pad attach"
    for button in "$@"; do
        echo "$frame pad button $button down"
        echo "$((frame + 1)) pad button $button up"
        frame=$((frame + 4))
    done
}
# The button the focus frame is round in a layout, or "none".
focused() {
    python3 -c 'import json,sys
items = json.load(open(sys.argv[1]))["items"]
frame = next((i["rect"] for i in items if i["path"] == "pad/focus"), None)
if frame is None: print("none"); sys.exit()
centre = (frame[0] + frame[2] / 2, frame[1] + frame[3] / 2)
inside = [i for i in items if i.get("button") and i["path"] != "pad/focus"
          and abs(i["rect"][0] + i["rect"][2] / 2 - centre[0]) < 1
          and abs(i["rect"][1] + i["rect"][3] / 2 - centre[1]) < 1
          and i["rect"][2] < frame[2] and i["rect"][3] < frame[3]]
print(inside[0]["path"] if inside else "a frame round no button")' "$1"
}
# The view's yaw in degrees in a layout.
yaw() {
    python3 -c 'import json,math,sys
f = json.load(open(sys.argv[1]))["forward"]
print(round(math.degrees(math.atan2(f[0], f[2])), 1))' "$1"
}

# The screenshots' window is never shown, so it never has the focus; SDL hands it the
# controller's events all the same. (The played run at the end has the focus of its own.)
export SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1

echo "a timeline that cannot be played is refused before the window opens, naming its line"
# line | what the message says
cases=(
    "ten pad attach|the frame, a whole number from 0"
    "5 mouse attach|pad or window"
    "5 pad axis sideways 10|no axis is called \"sideways\""
    "5 pad axis lefttrigger -5|0..32767"
    "5 pad axis leftx 40000|-32768..32767"
    "5 pad button jump down|no button is called \"jump\""
    "5 pad button a pressed|down or up"
    "5 pad attach now|more on the line"
    "5 window closed|focus-lost, minimised or restored"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r line want <<<"$entry"
    printf '# a comment\n0 pad attach\n%s\n' "$line" >"$WORK/bad.input"
    status=0
    game --start MainMenu --frames 1 --test-input "$WORK/bad.input" 2>"$WORK/bad.txt" || status=$?
    [ "$status" = 2 ] && grep -qF -- "bad.input:3: " "$WORK/bad.txt" && grep -qF -- "$want" "$WORK/bad.txt" ||
        { echo "FAIL: \"$line\" gave status $status and: $(cat "$WORK/bad.txt")"; exit 1; }
done

echo "menus: the d-pad moves the focus, A presses"
# d-pad presses | the button in focus after them
cases=(
    "|none"
    "a|Canvas/MainMenuPanel/PlayButton"
    "dpdown|Canvas/MainMenuPanel/PlayButton"
    "dpdown dpdown|Canvas/MainMenuPanel/ShopButton"
    "dpdown dpdown dpdown dpup|Canvas/MainMenuPanel/ShopButton"
    "dpdown dpleft|Canvas/MainMenuPanel/SettingsButton"
    "dpdown dpdown dpdown dpdown dpright|Canvas/MainMenuPanel/PrivacyButton"
    "dpdown dpup dpup dpup|Canvas/MainMenuPanel/PlayButton"
    "dpdown a|Canvas/ModeSelectionpanel/CampaignMode"
)
n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r moves want <<<"$entry"
    # shellcheck disable=SC2086
    presses 10 $moves >"$WORK/menu$n.input"
    shot "menu$n" --start MainMenu --size 640x360 --frames $((14 + 4 * $(wc -w <<<"$moves"))) \
        --test-input "$WORK/menu$n.input"
    got=$(focused "$WORK/menu$n.json")
    [ "$got" = "$want" ] || { echo "FAIL: after \"$moves\" the focus is on $got, not $want"; exit 1; }
    n=$((n + 1))
done
# The frame is drawn, in white, round the button: menu2 is the first d-pad press.
expect_focus_frame menu2

# The runs share one save: each sets what it relies on.
cat >"$WORK/level.script" <<'SCRIPT'
pref settings.padAimStick 0
pref buydefault 1
pref autoShoot 0
pref Weapon 4
pref Level 1
start GamePlay
frames 30
SCRIPT
# level NAME FRAMES [window options]: a level played with the timeline $WORK/NAME.input
level() {
    local name=$1 frames=$2; shift 2
    shot "$name" --script "$WORK/level.script" --size 640x360 --frames "$frames" \
        --test-input "$WORK/$name.input" --trace "$WORK/$name.jsonl" "$@"
}

echo "a level: the aiming stick turns the view at its rate, the other stick does not"
printf '0 pad attach\n' >"$WORK/still.input"
level still 50
still=$(yaw "$WORK/still.json")
# stick | setting of the stick that aims | turn in degrees: 120 a second at full tilt, for
# the 30 frames the stick is held; a damaged setting reads as the right stick, with a warning
cases=("rightx|0|60" "leftx|0|0" "leftx|1|60" "rightx|1|0" "rightx|7|60" "leftx|-1|0")
for entry in "${cases[@]}"; do
    IFS='|' read -r stick setting want <<<"$entry"
    name="aim-$stick-$setting"
    printf '0 pad attach\n10 pad axis %s 32767\n40 pad axis %s 0\n' "$stick" "$stick" >"$WORK/$name.input"
    sed "s/^pref settings.padAimStick 0/pref settings.padAimStick $setting/" "$WORK/level.script" >"$WORK/$name.script"
    shot "$name" --script "$WORK/$name.script" --size 640x360 --frames 50 --test-input "$WORK/$name.input" \
        --trace "$WORK/$name.jsonl"
    if [ "$setting" != 0 ] && [ "$setting" != 1 ]; then
        grep -qF "\"level\":\"warning\",\"text\":\"the saved settings.padAimStick $setting is not 0 or 1: the right stick aims\"" \
            "$WORK/$name.jsonl" || { echo "FAIL: settings.padAimStick $setting was not warned of"; exit 1; }
    fi
    turned=$(python3 -c "print(round(abs(($(yaw "$WORK/$name.json") - $still + 180) % 360 - 180)))")
    [ "$((turned - want))" -le 2 ] && [ "$((want - turned))" -le 2 ] ||
        { echo "FAIL: $stick with settings.padAimStick $setting turned the view $turned degrees, not $want"; exit 1; }
done

echo "invert Y and the scoped sensitivity work the aiming stick as they work the mouse"
# look NAME INVERT SCOPED: a level played with the timeline $WORK/NAME.input and those settings
look() {
    sed "s/^pref settings.padAimStick 0/&\npref settings.invertY $2\npref settings.scopedSensitivity $3/" \
        "$WORK/level.script" >"$WORK/$1.script"
    shot "$1" --script "$WORK/$1.script" --size 640x360 --frames 50 --test-input "$WORK/$1.input"
}
pitch() {
    python3 -c 'import json,math,sys
print(round(math.degrees(math.asin(json.load(open(sys.argv[1]))["forward"][1])), 1))' "$1"
}
# The stick pushed down for 10 frames: 20 degrees down, or up with the invert on.
printf '0 pad attach\n10 pad axis righty 32767\n20 pad axis righty 0\n' >"$WORK/down.input"
for invert in 0 1; do
    cp "$WORK/down.input" "$WORK/down-$invert.input"
    look "down-$invert" "$invert" 100
done
python3 - "$(pitch "$WORK/still.json")" "$(pitch "$WORK/down-0.json")" "$(pitch "$WORK/down-1.json")" <<'PY'
import sys
still, plain, inverted = map(float, sys.argv[1:])
if not (abs(abs(plain - still) - 20) <= 1 and abs((plain - still) + (inverted - still)) <= 1):
    sys.exit(f"FAIL: the stick down turned the pitch {plain - still:+} degrees, "
             f"and {inverted - still:+} with the invert on: not 20 each way")
PY
# Through the scope, the stick turns as much slower as the mouse: by the player's share.
cat >"$WORK/scoped.input" <<'INPUT'
0 pad attach
5 pad axis lefttrigger 32767
20 pad axis rightx 32767
40 pad axis rightx 0
INPUT
printf '0 pad attach\n5 pad axis lefttrigger 32767\n' >"$WORK/scoped-still.input"
look scoped-still 0 100
for share in 50 200 100; do
    cp "$WORK/scoped.input" "$WORK/scoped-$share.input"
    look "scoped-$share" 0 "$share"
done
python3 - "$(yaw "$WORK/scoped-still.json")" "$(yaw "$WORK/scoped-50.json")" \
    "$(yaw "$WORK/scoped-100.json")" "$(yaw "$WORK/scoped-200.json")" <<'PY'
import sys
still, *turned = (float(a) for a in sys.argv[1:])
half, whole, double = (abs((t - still + 180) % 360 - 180) for t in turned)
# Unscoped the 20 frames would turn 40 degrees: the scope slows that, the share scales it.
if not (1 < whole < 39 and abs(half - whole / 2) <= 0.3 and abs(double - whole * 2) <= 0.6):
    sys.exit(f"FAIL: scoped, the stick turned {half}, {whole} and {double} degrees at 50, "
             "100 and 200 percent of the scope's slow-down")
PY

echo "unplugged while the stick is held, the view stops; plugged in again, it aims again"
cat >"$WORK/replug.input" <<'INPUT'
0 pad attach
10 pad axis rightx 32767
30 pad detach
35 pad attach
40 pad axis rightx 32767
50 pad axis rightx 0
INPUT
level replug 60
turned=$(python3 -c "print(round(abs(($(yaw "$WORK/replug.json") - $still + 180) % 360 - 180)))")
# 20 frames before the plug came out and 10 after it went back: 60 degrees, not 80 or 40.
[ "$turned" -ge 58 ] && [ "$turned" -le 62 ] ||
    { echo "FAIL: with the controller out for a while the view turned $turned degrees, not 60"; exit 1; }

echo "triggers: the right fires, a light touch does not; the left scopes"
cat >"$WORK/fire.input" <<'INPUT'
0 pad attach
10 pad axis righttrigger 9000
14 pad axis righttrigger 0
20 pad axis righttrigger 32767
24 pad axis righttrigger 0
INPUT
level fire 30
fired=$(grep -c '"kind":"fire"' "$WORK/fire.jsonl" || true)
[ "$fired" = 1 ] || { echo "FAIL: two pulls of the right trigger, one light, fired $fired times, not once"; exit 1; }
printf '0 pad attach\n10 pad axis lefttrigger 32767\n' >"$WORK/scope.input"
level scope 40
python3 - "$WORK/still.json" "$WORK/scope.json" <<'PY'
import json, sys
free, scoped = (json.load(open(p))["fieldOfView"] for p in sys.argv[1:])
if not scoped < free * 0.8:
    sys.exit(f"FAIL: the left trigger held did not narrow the view ({free} -> {scoped})")
PY

echo "bumpers: the right one takes the next gun, the left one the one before"
presses 10 rightshoulder >"$WORK/guns.input"
echo "20 pad button leftshoulder down" >>"$WORK/guns.input"
level guns 30
python3 - "$WORK/guns.jsonl" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
shown = [e["object"].split("/")[-1] for e in events
         if e["kind"] == "shown" and e["value"] and e["object"].startswith("PlayerOne/WeaponRack/")]
# The pistol as the level starts, the bought gun, then the pistol again.
if len(shown) < 3 or shown[-1] != shown[-3] or shown[-2] == shown[-1]:
    sys.exit(f"FAIL: the bumpers did not step through the guns: {shown}")
PY

echo "a session played with the controller and recorded replays with the very same trace"
cat >"$WORK/session.input" <<'INPUT'
0 pad attach
10 pad axis rightx 20000
30 pad axis rightx 0
32 pad axis righttrigger 32767
34 pad axis righttrigger 0
36 pad button rightshoulder down
37 pad button rightshoulder up
40 pad button start down
41 pad button start up
44 pad button dpdown down
45 pad button dpdown up
48 pad button a down
49 pad button a up
INPUT
level session 60 --record "$WORK/session.replay"
"$LONGSHOT" replay "$WORK/session.replay" --assets "$LONGSHOT_ASSETS" --trace "$WORK/replayed.jsonl"
cmp "$WORK/session.jsonl" "$WORK/replayed.jsonl" || { echo "FAIL: the replay's trace differs from the session's"; exit 1; }
grep -q '"object":"Canvas/PausePanel","value":true' "$WORK/session.jsonl" ||
    { echo "FAIL: the recorded session did not pause"; exit 1; }

echo "a played level: Start pauses and Start again resumes, with the window's own focus"
unset SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }
# The window's frames run in real time here: the presses come once it surely has the focus.
cat >"$WORK/played.input" <<'INPUT'
0 pad attach
90 pad button start down
91 pad button start up
120 pad button start down
121 pad button start up
INPUT
game --script "$WORK/level.script" --size 640x360 --frames 150 --test-input "$WORK/played.input" \
    --trace "$WORK/played.jsonl" 2>/dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
xdotool windowfocus --sync "$window"
wait "$game_pid"
python3 - "$WORK/played.jsonl" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
panel = [e["value"] for e in events if e["kind"] == "shown" and e["object"] == "Canvas/PausePanel"]
if panel[-2:] != [True, False]:
    sys.exit(f"FAIL: Start did not pause and resume the level (pause panel: {panel})")
PY
echo "ok"
