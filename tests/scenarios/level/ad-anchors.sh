#!/usr/bin/env bash
# The rect banner is asked for at the bottom-left anchor, after the interstitial, on pause,
# win and loss; the outcome events follow their ad requests.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"
run_traced <<'SCRIPT'
start GamePlay
frames 1
call GameManager.Pause
call GameManager.Resume
call GameManager.Win
call GameManager.Lose
frames 1
SCRIPT
# Ad requests as "op anchor", analytics events as "event name", in the order made.
requests=$(grep -E '"kind":"(ad|analytics)"' "$trace" |
    sed -E -e 's/.*"op":"([^"]*)","arg":"([^"]*)".*/\1 \2/' -e 's/.*"name":"([^"]*)".*/event \1/')
expected="HideRectBannerAd 
ShowInterstitialThanKestrelAd 
ShowRectBannerAd bottom-left
HideRectBannerAd 
ShowInterstitialThanKestrelAd 
ShowRectBannerAd bottom-left
event fps_lvl1_win
ShowInterstitialThanKestrelAd 
ShowRectBannerAd bottom-left
event fps_lvl1_loose"
if [ "$requests" != "$expected" ]; then
    echo "ad requests and events were:"; echo "$requests"; exit 1
fi
