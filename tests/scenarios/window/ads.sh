#!/usr/bin/env bash
# A full-screen ad in the window is a card that says it is an advertisement, drawn over the
# game; a click on its close control closes it as the runner's `ads close` does, and the
# game asks for the next interstitial. The game's buttons beneath get no clicks meanwhile.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

# The menu, its interstitial loaded (a 0.2 s delay) and then shown.
cat >"$WORK/ad.script" <<'SCRIPT'
start MainMenu
frames 1
wait 0.5
call AllAdsSettings.ShowInterstitialAd2
frames 1
expect count sdk show:interstitial:longshot/interstitial 1
SCRIPT

shot card --script "$WORK/ad.script" --frames 2 --ads delay=0.2,cap=0
$CHECK not-blank "$WORK/card.png"
$CHECK ad-panels "$WORK/card.png" "$WORK/card.json" 3
grep -q '"text": "Advertisement"' "$WORK/card.json" ||
    { echo "FAIL: the card does not say it is an advertisement"; exit 1; }
grep -q '"text": "Interstitial ad"' "$WORK/card.json" ||
    { echo "FAIL: the card does not name its format"; exit 1; }
read -r close_x close_y < <($CHECK centre "$WORK/card.json" ad/close)
# The menu's play button under the card, which a click on the card must not reach.
read -r under_x under_y < <($CHECK centre "$WORK/card.json" Canvas/MainMenuPanel/PlayButton)

# The script shows the ad before it hands the game to the window, so the card is up as
# soon as the window is. The run ends by itself after its frames (many more than the clicks
# need, however slowly the machine runs them).
trace="$WORK/trace.jsonl"
game --script "$WORK/ad.script" --size 1280x720 --frames 900 --ads delay=0.2,cap=0 --trace "$trace" &
game_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 0.3
# A click on the card away from its close control (over the menu's play button) reaches
# neither the ad nor the game.
xdotool mousemove --window "$window" "$under_x" "$under_y" click 1
sleep 0.3
xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
wait "$game_pid"

shown='"op":"show","format":"interstitial","unit":"longshot/interstitial"'
reload='"op":"load","format":"interstitial","unit":"longshot/interstitial"'
[ "$(grep -c "$shown" "$trace")" = 1 ] || { echo "FAIL: the interstitial was not shown once"; exit 1; }
grep -q '"op":"destroy","format":"interstitial","unit":"longshot/interstitial"' "$trace" ||
    { echo "FAIL: the click on the close control did not close the ad"; exit 1; }
[ "$(grep -c "$reload" "$trace")" -ge 2 ] ||
    { echo "FAIL: the closed interstitial was not asked for again"; exit 1; }
if grep -q '"kind":"shown","object":"Canvas/ModeSelectionpanel","value":true' "$trace"; then
    echo "FAIL: a click on the card reached the game's play button"; exit 1
fi
echo "ok"
