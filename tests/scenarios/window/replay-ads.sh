#!/usr/bin/env bash
# A session in which the player closes a full-screen ad with its close control, and the
# ad services' notices come and go, plays again headless with the very same trace: the
# recording holds the close and the notices' count, and the replay meets both.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

cat >"$WORK/ad.script" <<'SCRIPT'
start MainMenu
frames 1
wait 0.5
call AllAdsSettings.ShowInterstitialAd2
frames 1
expect count sdk show:interstitial:longshot/interstitial 1
SCRIPT
shot card --script "$WORK/ad.script" --frames 1 --ads delay=0.2,cap=0 --size 640x360
read -r close_x close_y < <($CHECK centre "$WORK/card.json" ad/close)

game --script "$WORK/ad.script" --size 640x360 --frames 150 --ads delay=0.2,cap=0 \
    --trace "$WORK/window.jsonl" --record "$WORK/session.replay" 2>"$WORK/window.err" &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.5
xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
wait "$game_pid" || { echo "FAIL: the recorded session failed"; cat "$WORK/window.err"; exit 1; }
python3 - "$WORK/session.replay" <<'PY'
import json, sys
checks = [json.loads(l) for l in open(sys.argv[1]) if l.startswith('{"after":')]
if not checks or checks[-1]["closes"] != 1:
    sys.exit(f"FAIL: the recording does not hold the ad's close: {checks}")
if checks[0]["notices"] == 0:
    sys.exit(f"FAIL: the recording holds no ad notices: {checks}")
PY

"$LONGSHOT" replay "$WORK/session.replay" --assets "$LONGSHOT_ASSETS" --trace "$WORK/headless.jsonl"
cmp "$WORK/window.jsonl" "$WORK/headless.jsonl" || { echo "FAIL: the headless replay's trace differs"; exit 1; }
echo "ok"
