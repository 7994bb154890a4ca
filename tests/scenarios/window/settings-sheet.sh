#!/usr/bin/env bash
# The settings sheet, played with the mouse and keys: its way in on the game's settings and
# pause panels, every setting on one of its pages, sliders, switches and - + steps written
# to the store at once, a key rebound by pressing it (an input in use swaps the two actions,
# Esc keeps the old one), read back after a restart and applied; and the reset that brings
# every default back.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

# The way in sits on both panels of the game that hold settings.
printf 'start MainMenu\nframes 2\ncall GamePlayManager.Settings\nframes 2\n' >"$WORK/panel.script"
printf 'pref buydefault 1\npref Level 0\nstart GamePlay\nframes 2\ncall GameManager.Pause\nframes 2\n' >"$WORK/pause.script"
for name in panel pause; do
    shot "way-$name" --script "$WORK/$name.script" --size 1280x720
done
python3 - "$WORK" <<'PY'
import json, sys
work = sys.argv[1]
for name, wanted in (("panel", "MORE ›"), ("pause", "Settings")):
    items = json.load(open(f"{work}/way-{name}.json"))["items"]
    found = [i for i in items if i["path"] == "SettingsWayIn"]
    if not found or found[0].get("text") != wanted:
        sys.exit(f"FAIL: no way in to the sheet on the {name} panel")
PY

# Every page, and every setting on one of them with its label.
for page in controls sound display keys; do
    shot "page-$page" --start MainMenu --settings "$page" --size 1280x720
done
python3 - "$WORK" <<'PY'
import json, sys
work = sys.argv[1]
pages = {
    "controls": ["mouseSensitivity", "scopedSensitivity", "invertY", "fieldOfView", "padAimStick"],
    "sound": ["volume.master", "volume.effects", "volume.music", "volume.interface"],
    "display": ["fullscreen", "window.width", "vsync"],
    "keys": ["key.fire", "key.scope", "key.reload", "key.grenade", "key.holdBreath",
             "key.nextGun", "key.previousGun", "key.pause"],
}
for page, keys in pages.items():
    items = {i["path"]: i for i in json.load(open(f"{work}/page-{page}.json"))["items"]}
    for key in keys:
        label = items.get(f"Settings/settings.{key}/Label")
        if not label or not label.get("text"):
            sys.exit(f"FAIL: the {page} page has no row for settings.{key}")
    for part in ("Settings/Reset", "Settings/Done", f"Settings/Tab/{page}"):
        if part not in items:
            sys.exit(f"FAIL: the {page} page has no {part}")
PY

centre() { $CHECK centre "$WORK/page-$1.json" "$2"; }
slider_at() {  # slider_at PAGE KEY VALUE LEAST MOST: where a click sets the slider to VALUE
    python3 - "$WORK/page-$1.json" "Settings/settings.$2/Slider" "$3" "$4" "$5" <<'PY'
import json, sys
path, value, least, most = sys.argv[2], *map(float, sys.argv[3:])
x, y, w, h = next(i["rect"] for i in json.load(open(sys.argv[1]))["items"] if i["path"] == path)
print(int(x + w * (value - least) / (most - least) + 0.5), int(y + h / 2))
PY
}

# play PAGE ACTIONS...: one window run on the sheet; each action is "click X Y" or
# "key NAME". The run ends when they are done, as a window closed by the desktop ends (SDL
# takes the TERM signal for a quit), however long a busy machine took over them.
play() {
    local page=$1; shift
    # Started straight from here, so that the signal goes to the game itself.
    "$LONGSHOT" --assets "$LONGSHOT_ASSETS" --save "$WORK/save" --start MainMenu \
        --settings "$page" --size 1280x720 --layout "$WORK/played.json" 2>"$WORK/played.err" &
    local pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
    [ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$pid"; exit 1; }
    sleep 0.6
    for action in "$@"; do
        read -r what a b <<<"$action"
        if [ "$what" = click ]; then
            xdotool mousemove --window "$window" "$a" "$b" click 1
        else
            xdotool key "$a"
        fi
        sleep 0.2
    done
    sleep 0.3
    kill -TERM "$pid"
    wait "$pid" || { echo "FAIL: the sheet's run ended with $?"; cat "$WORK/played.err"; exit 1; }
}

play controls \
    "click $(slider_at controls mouseSensitivity 240 10 600)" \
    "click $(centre controls Settings/settings.invertY/Switch)" \
    "click $(centre controls Settings/settings.fieldOfView/Plus)" \
    "click $(centre controls Settings/settings.fieldOfView/Plus)" \
    "click $(centre controls Settings/settings.fieldOfView/Plus)" \
    "click $(centre controls Settings/Tab/keys)" \
    "click $(centre keys Settings/settings.key.reload/Key)" "key e" \
    "click $(centre keys Settings/settings.key.grenade/Key)" "key e" \
    "click $(centre keys Settings/settings.key.fire/Key)" "key f" \
    "click $(centre keys Settings/settings.key.pause/Key)" "key Escape" \
    "click $(centre keys Settings/settings.key.nextGun/Key)" "key F11" "key F11" "key n" \
    "click $(centre keys Settings/Tab/sound)" \
    "click $(slider_at sound volume.music 50 0 100)" \
    "click $(centre sound Settings/settings.volume.effects/Minus)" \
    "click $(centre keys Settings/Tab/display)" \
    "click $(centre display Settings/settings.vsync/Switch)" \
    "click $(centre display Settings/Done)"
if grep -q '"Settings"' "$WORK/played.json"; then
    echo "FAIL: Done did not close the sheet"; exit 1
fi

# What the sheet wrote, read back as the next start reads it (0: never written).
cat >"$WORK/written.lss" <<'SCRIPT'
expect pref settings.mouseSensitivity 240
expect pref settings.invertY 1
expect pref settings.fieldOfView 63
expect pref settings.key.grenade 101
expect pref settings.key.reload 103
expect pref settings.key.fire 102
expect pref settings.key.pause 0
expect pref settings.key.nextGun 110
expect pref settings.volume.music 50
expect pref settings.volume.effects 95
expect pref settings.vsync 1
expect pref settings.fullscreen 0
SCRIPT
"$LONGSHOT" run "$WORK/written.lss" --save "$WORK/save" --assets "$LONGSHOT_ASSETS" ||
    { echo "FAIL: the sheet did not write what was set"; exit 1; }

# After a restart the level is seen through the field of view set.
printf 'pref buydefault 1\npref Level 1\nstart GamePlay\n' >"$WORK/level.script"
shot restarted --script "$WORK/level.script" --frames 30 --size 1280x720
python3 - "$WORK/restarted.json" <<'PY'
import json, sys
fov = json.load(open(sys.argv[1]))["fieldOfView"]
if abs(fov - 63) > 0.01:
    sys.exit(f"FAIL: after a restart the level's field of view is {fov}, not the 63 set")
PY

# Reset asks first: one press only asks, and leaves every setting as it was.
play display "click $(centre display Settings/Reset)"
python3 - "$WORK/played.json" <<'PY'
import json, sys
items = {i["path"]: i for i in json.load(open(sys.argv[1]))["items"]}
reset = items.get("Settings/Reset", {}).get("text")
notice = items.get("Settings/Notice", {}).get("text", "")
if reset != "CONFIRM RESET" or "CONFIRM RESET" not in notice:
    sys.exit(f"FAIL: one press of RESET ALL did not ask first (button {reset!r}, notice {notice!r})")
PY
printf 'expect pref settings.fieldOfView 63\nexpect pref settings.mouseSensitivity 240\n' |
    "$LONGSHOT" run - --save "$WORK/save" --assets "$LONGSHOT_ASSETS" ||
    { echo "FAIL: one press of RESET ALL reset the settings without asking"; exit 1; }
# Pressed again: every setting back to its default, written so that the next start reads them.
play display "click $(centre display Settings/Reset)" "click $(centre display Settings/Reset)" \
    "click $(centre display Settings/Done)"
cat >"$WORK/reset.lss" <<'SCRIPT'
expect pref settings.mouseSensitivity 120
expect pref settings.invertY 0
expect pref settings.fieldOfView 60
expect pref settings.key.grenade 103
expect pref settings.key.reload 114
expect pref settings.key.fire -1
expect pref settings.key.pause 27
expect pref settings.key.nextGun -7
expect pref settings.volume.music 100
expect pref settings.volume.effects 100
expect pref settings.vsync 0
SCRIPT
"$LONGSHOT" run "$WORK/reset.lss" --save "$WORK/save" --assets "$LONGSHOT_ASSETS" ||
    { echo "FAIL: the reset did not bring back the defaults"; exit 1; }
echo "ok"
