#!/usr/bin/env bash
# The player's look settings, as kept in the store from an earlier run: the mouse turns the
# view by the sensitivity set, per pixel of travel, and through the scope by the scoped
# share set; invert Y flips the pitch; the field of
# view is the level's; values out of their range are read as the defaults (0.12 degrees a
# pixel, not inverted, 60 degrees), each with a warning in the log.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

level_script() {  # level_script FILE [pref lines...]
    local file=$1; shift
    { echo "pref buydefault 1"; echo "pref autoShoot 0"; echo "pref Level 1"
      for line in "$@"; do echo "pref $line"; done
      echo "start GamePlay"; echo "frames 30"; } >"$file"
}

# Where the view looks before the mouse moves: the level's own start.
level_script "$WORK/still.script"
shot still --script "$WORK/still.script" --frames 1 --size 1280x720

# look NAME SCOPE DX DY [pref lines...]: takes the mouse to the aim, holds the scope when
# SCOPE is "scoped", and moves the mouse by DX, DY pixels.
look() {
    local name=$1 scope=$2 dx=$3 dy=$4; shift 4
    level_script "$WORK/$name.script" "$@"
    rm -rf "$WORK/save"
    # Started straight from here, so that the TERM signal that ends the run (a quit, to SDL)
    # goes to the game itself once the mouse has moved, however busy the machine is.
    "$LONGSHOT" --assets "$LONGSHOT_ASSETS" --save "$WORK/save" --script "$WORK/$name.script" \
        --size 1280x720 --layout "$WORK/$name.json" --trace "$WORK/$name.trace" 2>/dev/null &
    local pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
    [ -n "$window" ] || { echo "FAIL: the window did not open ($name)"; kill "$pid"; exit 1; }
    sleep 0.5
    xdotool mousemove --window "$window" 640 300 click 1
    sleep 0.6
    # Through the scope (15 degrees of the unscoped 60) the view turns a quarter as fast,
    # by the share set; the kit's sway moves it a little besides.
    if [ "$scope" = scoped ]; then xdotool mousedown 3; sleep 0.8; fi
    xdotool mousemove_relative -- "$dx" "$dy"
    sleep 0.5
    kill -TERM "$pid"
    wait "$pid" || { echo "FAIL: the $name run ended with $?"; exit 1; }
    if [ "$scope" = scoped ]; then xdotool mouseup 3; fi
}

# name | scope | mouse travel | settings kept | turn expected (yaw right, pitch up), within
# | warned about
cases=(
    "faster-inverted|-|100 50|settings.mouseSensitivity 300;settings.invertY 1|30 15 0.05|"
    "slower|-|-200 100|settings.mouseSensitivity 30;settings.invertY 0|-6 -3 0.05|"
    "damaged|-|100 50|settings.mouseSensitivity 5000;settings.invertY -3|12 -6 0.05|settings.mouseSensitivity settings.invertY"
    "scoped-faster|scoped|100 0|settings.scopedSensitivity 200|6 0 0.6|"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name scope travel kept turn warned <<<"$case"
    IFS=';' read -r -a prefs <<<"$kept"
    look "$name" "$scope" $travel "${prefs[@]}"
    python3 - "$WORK/still.json" "$WORK/$name.json" "$WORK/$name.trace" "$name" $turn $warned <<'PY' || exit 1
import json, math, sys
still, moved, trace, name = sys.argv[1:5]
want_yaw, want_pitch, within = map(float, sys.argv[5:8])
warned = sys.argv[8:]
def angles(path):
    f = json.load(open(path))["forward"]
    return math.degrees(math.atan2(f[0], f[2])), math.degrees(math.asin(max(-1, min(1, f[1]))))
(y0, p0), (y1, p1) = angles(still), angles(moved)
yaw = (y1 - y0 + 180) % 360 - 180
if abs(yaw - want_yaw) > within or abs(p1 - p0 - want_pitch) > within:
    sys.exit(f"FAIL ({name}): the view turned {yaw:.2f} right and {p1 - p0:.2f} up, not {want_yaw} and {want_pitch}")
warnings = [json.loads(l)["text"] for l in open(trace) if '"warning"' in l]
for key in warned:
    if not any(key in w and "default" in w for w in warnings):
        sys.exit(f"FAIL ({name}): no warning names {key}: {warnings}")
if not warned and any("settings" in w for w in warnings):
    sys.exit(f"FAIL ({name}): a warning for settings that were fine: {warnings}")
PY
done
# The field of view kept is the level's own once the scope is let go; one out of its range
# is read as the default, with a warning.
for case in "wide|settings.fieldOfView 90|90|" "damaged-fov|settings.fieldOfView 20|60|settings.fieldOfView"; do
    IFS='|' read -r name kept wanted warned <<<"$case"
    level_script "$WORK/$name.script" "$kept"
    rm -rf "$WORK/save"
    shot "$name" --script "$WORK/$name.script" --frames 30 --size 1280x720 --trace "$WORK/$name.trace"
    python3 - "$WORK/$name.json" "$WORK/$name.trace" "$name" "$wanted" $warned <<'PY' || exit 1
import json, sys
layout, trace, name, wanted = sys.argv[1:5]
fov = json.load(open(layout))["fieldOfView"]
if abs(fov - float(wanted)) > 0.01:
    sys.exit(f"FAIL ({name}): the level's field of view is {fov}, not {wanted}")
warnings = [json.loads(l)["text"] for l in open(trace) if '"warning"' in l]
for key in sys.argv[5:]:
    if not any(key in w for w in warnings):
        sys.exit(f"FAIL ({name}): no warning names {key}: {warnings}")
PY
done
echo "ok"
