#!/usr/bin/env bash
# Each menu handler asks the ad facade in its own order: the banner before the interstitial
# in the settings, the exit "no", the first Cancel of a launch and PLAY; the launch flag is
# written before the launch interstitial is asked for.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"

run_traced <<'SCRIPT'
start MainMenu
frames 1
call GamePlayManager.Settings
call GamePlayManager.Back
call GamePlayManager.Quit
call GamePlayManager.No
call GamePlayManager.Cancel
call GamePlayManager.Cancel
call GamePlayManager.PLAY
SCRIPT

python3 - "$trace" <<'CHECK'
import json, sys
ads = [(e["op"], e["arg"]) for e in map(json.loads, open(sys.argv[1])) if e["kind"] == "ad"]
expected = [
    ("initMainMenuADs", ""),
    ("ShowRectBannerAd", "bottom-left"), ("ShowInterstitialAd2", ""),   # Settings
    ("HideRectBannerAd", ""),                                            # Back
    ("ShowRectBannerAd", "bottom-left"),                                 # Quit
    ("HideRectBannerAd", ""), ("ShowInterstitialAd2", ""),               # No
    ("ShowBannerAd", "top"), ("ShowSplashInterstitialAd", ""),           # first Cancel
    ("ShowBannerAd", "top"),                                             # second Cancel
    ("ShowRectBannerAd", "bottom-left"), ("ShowInterstitialAd2", ""),   # PLAY
]
assert ads == expected, ads

# The launch flag is written before the launch interstitial is asked for.
events = [e for e in map(json.loads, open(sys.argv[1]))
          if (e["kind"], e.get("key")) == ("pref", "splash") or e.get("op") == "ShowSplashInterstitialAd"]
assert [(e["kind"], e.get("value")) for e in events] == \
    [("pref", 0), ("pref", 1), ("ad", None)], events
CHECK
