#!/usr/bin/env bash
# The banners keep their anchors (the banner at the top, the medium rectangle at the bottom
# left) and cover no control of any screen: every panel of the menu and of a level, each
# with every control it can show, is laid out clear of both. And with the banners that
# screen shows drawn (and the controls hint, where it shows), no banner and no hint lies over
# a text or a control: the loading screen and the settings sheet's four pages included.
source "$(dirname "$0")/xvfb.bash"
start_display

TOP="call AllAdsSettings.ShowBannerAd top"
MREC="call AllAdsSettings.ShowRectBannerAd bottom-left"
BOTH="$TOP"$'\n'"$MREC"

# check_panels NAME LEAST REFS...: the screen with REFS shown, after $START and with the
# script lines in $ADS (the banners it shows, or what opening it does); $SHOWN banners or
# hints must be drawn.
check_panels() {
    local name=$1 least=$2; shift 2
    {
        echo "$START"
        for ref in "$@"; do echo "show $ref"; done
        [ -z "${ADS:-}" ] || echo "$ADS"
        echo "frames 1"
    } >"$WORK/$name.script"
    # No full-screen ad: it would cover the screen looked at. The level's touch controls are
    # drawn only for a finger: with TOUCH set, the shot's first frame has one.
    local extra=(--ads interstitial=no,video-init=no ${SHEET:+--settings "$SHEET"})
    if [ -n "${TOUCH:-}" ]; then
        echo "0 touch tap" >"$WORK/touch.input"
        extra+=(--test-input "$WORK/touch.input")
    fi
    shot "$name" --script "$WORK/$name.script" --frames 1 "${extra[@]}"
    $CHECK banner-room "$WORK/$name.json" "$least"
    $CHECK clear-of-ads "$WORK/$name.json" "${SHOWN:-0}"
}

echo "the menu's screens"
# The menu's ads have loaded a second in.
START=$'start MainMenu\nframes 2\nwait 0.7'
ADS="$TOP" SHOWN=1 check_panels main 6 GamePlayManager.MainMenuPanel
ADS="$TOP" SHOWN=1 check_panels mode 4 GamePlayManager.ModeSelectionpanel GamePlayManager.StartButtonModeSelction
ADS="$TOP" SHOWN=1 check_panels missions 32 GamePlayManager.MissionSelectionPanel GamePlayManager.StartButtonLevelSelction
ADS="$TOP" SHOWN=1 check_panels store 5 GamePlayManager.StorePanel StoreControler.buybtn StoreControler.next \
    StoreControler.previous
ADS="$MREC" SHOWN=1 check_panels loading 1 GamePlayManager.LoadingPanel
ADS="$BOTH" SHOWN=2 check_panels settings 5 GamePlayManager.SettingPanel
ADS="$BOTH" SHOWN=2 check_panels exit 2 GamePlayManager.ExitPanel
for page in controls sound display keys; do
    SHEET=$page ADS="$BOTH" SHOWN=2 check_panels "sheet-$page" 0 GamePlayManager.SettingPanel
done

echo "the level's screens"
# Into the level through the menu, so that its medium rectangle has loaded.
START=$'start MainMenu\nframes 2\nwait 0.7\ncall GamePlayManager.PlayGame\nframes 2'
TOUCH=1 check_panels hud 4 GameManager.UICanvesOne GameManager.FireOne GameManager.FireTwo
# Paused as the button pauses: the handler asks for the medium rectangle itself.
PAUSE="call GameManager.Pause"
ADS="$PAUSE" SHOWN=2 check_panels pause 8 GameManager.PausePanel
ADS="$MREC" SHOWN=1 check_panels win 3 GameManager.WinPanel
ADS="$MREC" SHOWN=1 check_panels lose 2 GameManager.LosePanel
check_panels timeup 2 GameManager.TimeUpPanel
# An offer stops the game as it opens.
ADS="timescale 0" check_panels health 4 PlayerVitals.BuyingHealthPanel
ADS="timescale 0" check_panels grenade 4 WeaponRack.BuyingGernadepanel
SHEET=keys ADS="$PAUSE" SHOWN=1 check_panels pause-sheet 0 GameManager.PausePanel
echo "ok"
