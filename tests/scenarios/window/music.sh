#!/usr/bin/env bash
# The music starts at boot, before the window has opened its sound device, and is heard
# once the device is open: in the menu and in a level, with no button pressed and no shot.
source "$(dirname "$0")/xvfb.bash"
start_display

for scene in MainMenu GamePlay; do
    echo "music in $scene"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/$scene.raw" \
        game --start "$scene" --frames 60 --size 640x360 2>/dev/null
    python3 - "$WORK/$scene.raw" "$scene" <<'PY'
import array, sys
# Music goes on without a break; shots and clicks come and go. Nearly every twentieth of
# a second of the output must sound (stereo floats, 44 100 frames a second).
samples = array.array("f", open(sys.argv[1], "rb").read())
width = 4410
pieces = [samples[i:i + width] for i in range(0, len(samples) - width + 1, width)]
sounding = sum(1 for p in pieces if max(abs(s) for s in p) > 0.01)
if not pieces or sounding < 0.9 * len(pieces):
    sys.exit(f"FAIL: no music in {sys.argv[2]} ({sounding} of {len(pieces)} pieces sound)")
PY
done
echo "ok"
