#!/usr/bin/env bash
# The runner's fov in the window's own script reads the saved field of view, as the window
# draws it.
source "$(dirname "$0")/xvfb.bash"
start_display
printf 'pref settings.fieldOfView 63\npref Level 0\nstart GamePlay\nexpect fov 63\nframes 2\nexpect fov 63\n' \
    >"$WORK/fov.script"
shot fov --script "$WORK/fov.script" --frames 1 --size 640x360 ||
    { echo "FAIL: the window's script read another field of view than the 63 saved"; exit 1; }
python3 - "$WORK/fov.json" <<'PY'
import json, sys
fov = json.load(open(sys.argv[1]))["fieldOfView"]
if abs(fov - 63) > 0.01:
    sys.exit(f"FAIL: the window draws a field of view of {fov}, not the 63 saved")
PY
echo ok
