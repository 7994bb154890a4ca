#!/usr/bin/env bash
# The music starts at boot, before the window has opened its sound device, and is heard
# once the device is open: in the menu and in a level, with no button pressed and no shot.
# A full-screen ad stops it while it is up.
source "$(dirname "$0")/xvfb.bash"
start_display

# How many of the pieces (a twentieth of a second each) of a stretch of the sound output
# sound: sounding FILE FROM TO, in seconds, prints "SOUNDING PIECES".
sounding() {
    python3 - "$@" <<'PY'
import array, sys
# Stereo 16-bit samples, 44 100 frames a second.
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
rate = 2 * 44100
start, end = int(float(sys.argv[2]) * rate), int(float(sys.argv[3]) * rate)
part = samples[start:end] if end > 0 else samples[start:]
width = 4410
pieces = [part[i:i + width] for i in range(0, len(part) - width + 1, width)]
print(sum(1 for p in pieces if max(abs(s) for s in p) > 300), len(pieces))
PY
}

for scene in MainMenu GamePlay; do
    echo "music in $scene"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/$scene.raw" \
        game --start "$scene" --frames 60 --size 640x360 2>/dev/null
    read -r loud pieces < <(sounding "$WORK/$scene.raw" 0 0)
    [ "$pieces" -gt 0 ] && [ $((10 * loud)) -ge $((9 * pieces)) ] ||
        { echo "FAIL: no music in $scene ($loud of $pieces pieces sound)"; exit 1; }
done
echo "an interstitial up: silence, then the music again once it is closed"
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }
cat >"$WORK/ad.script" <<'SCRIPT'
start MainMenu
frames 1
wait 0.5
call AllAdsSettings.ShowInterstitialAd2
frames 1
expect count sdk show:interstitial:longshot/interstitial 1
SCRIPT
shot card --script "$WORK/ad.script" --frames 1 --ads delay=0.2,cap=0
read -r close_x close_y < <($CHECK centre "$WORK/card.json" ad/close)
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/ad.raw" \
    game --script "$WORK/ad.script" --size 1280x720 --frames 240 --ads delay=0.2,cap=0 2>/dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 1.5
xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
wait "$game_pid"
read -r loud pieces < <(sounding "$WORK/ad.raw" 0 1)
[ "$loud" -le 1 ] || { echo "FAIL: sound plays under the ad ($loud of $pieces pieces)"; exit 1; }
read -r loud pieces < <(sounding "$WORK/ad.raw" -1 0)
[ "$pieces" -gt 0 ] && [ $((10 * loud)) -ge $((9 * pieces)) ] ||
    { echo "FAIL: the music did not come back after the ad ($loud of $pieces pieces)"; exit 1; }
echo "ok"
