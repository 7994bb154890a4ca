#!/usr/bin/env bash
# A full-screen ad covers the game as it covers an app on a phone: the level's clock stands
# still while it is up, also after a rewarded ad has paid, and the ads' notices still come.
# The video network's card counts down too and pays once it has run.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

time_left() {
    python3 -c 'import json,sys
items = json.load(open(sys.argv[1]))["items"]
print(next(i["text"] for i in items if i["path"] == "Canvas/UICanvesOne/TimeText"))' "$1"
}
ad_text() {
    python3 -c 'import json,sys
ads = json.load(open(sys.argv[1]))["ads"]
print(next((a.get("text", "") for a in ads if a["path"] == sys.argv[2]), ""))' "$1" "$2"
}

echo "an interstitial in a level: two seconds under it cost the level nothing"
cat >"$WORK/interstitial.script" <<'SCRIPT'
start MainMenu
frames 1
wait 1
call GamePlayManager.PlayGame
frames 30
call AllAdsSettings.ShowInterstitialAd2
frames 1
expect count sdk show:interstitial:longshot/interstitial 1
expect text Timer.timeText 01:59
SCRIPT
shot interstitial --script "$WORK/interstitial.script" --frames 120 --ads cap=0
[ "$(time_left "$WORK/interstitial.json")" = "01:59" ] ||
    { echo "FAIL: the level ran on under the ad (clock $(time_left "$WORK/interstitial.json"))"; exit 1; }

echo "watch a video for health: the reward comes while the ad is up, the level waits for its close"
cat >"$WORK/rewarded.script" <<'SCRIPT'
start MainMenu
frames 1
wait 1
call GamePlayManager.PlayGame
frames 30
damage 200
frames 1
expect visible PlayerVitals.BuyingHealthPanel true
press PlayerVitals.BuyingHealthPanel/WatchVideoButton
frames 1
expect count sdk show:rewarded:longshot/rewarded 1
expect text Timer.timeText 01:59
SCRIPT
# Seven seconds of frames: the countdown of five has run and the reward has been granted.
shot rewarded --script "$WORK/rewarded.script" --frames 420 --ads video-init=no,cap=0
[ "$(ad_text "$WORK/rewarded.json" ad/countdown)" = "Reward earned" ] ||
    { echo "FAIL: the rewarded ad did not pay while it was up"; exit 1; }
[ "$(time_left "$WORK/rewarded.json")" = "01:59" ] ||
    { echo "FAIL: the level resumed under the ad (clock $(time_left "$WORK/rewarded.json"))"; exit 1; }

echo "the video network's card counts down and pays when closed after it"
cat >"$WORK/video.script" <<'SCRIPT'
start MainMenu
frames 1
wait 1
call GamePlayManager.watch_video
frames 1
expect count sdk show:video:rewardedVideo 1
SCRIPT
shot video --script "$WORK/video.script" --frames 2 --ads delay=0.2,cap=0
countdown=$(ad_text "$WORK/video.json" ad/countdown)
[[ "$countdown" == "Reward in "* ]] || { echo "FAIL: the video card shows no countdown ($countdown)"; exit 1; }
read -r close_x close_y < <($CHECK centre "$WORK/video.json" ad/close)
trace="$WORK/trace.jsonl"
game --script "$WORK/video.script" --size 1280x720 --frames 420 --ads delay=0.2,cap=0 --trace "$trace" &
game_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 6
xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
wait "$game_pid"
grep -q '"kind":"pref","key":"Cash","value":500' "$trace" ||
    { echo "FAIL: the video watched to the end did not pay"; exit 1; }
echo "ok"
