#!/usr/bin/env bash
# The launch interstitial is asked for once per launch: twice Cancel in one run asks once,
# and the next launch (same save) asks again.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"

run_saved <<'SCRIPT'
start splash
expect pref splash 0
wait 3.1
expect scene MainMenu
frames 1
call GamePlayManager.Cancel
expect pref splash 1
expect count ad ShowSplashInterstitialAd 1
expect count ad ShowBannerAd 1
call GamePlayManager.Cancel
expect count ad ShowSplashInterstitialAd 1
expect count ad ShowBannerAd 2
SCRIPT

run_saved <<'SCRIPT'
start MainMenu
expect pref splash 0
frames 1
press GamePlayManager.MainMenuPanel/PlayButton    # carries Cancel
expect count ad ShowSplashInterstitialAd 1
press GamePlayManager.ModeSelectionpanel/BackButton
press GamePlayManager.MainMenuPanel/PlayButton
expect count ad ShowSplashInterstitialAd 1
expect count ad ShowBannerAd 3
SCRIPT
