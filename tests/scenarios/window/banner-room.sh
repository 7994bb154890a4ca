#!/usr/bin/env bash
# The banners keep their anchors (the banner at the top, the medium rectangle at the bottom
# left) and cover no control of any screen: every panel of the menu and of a level, each
# with every control it can show, is laid out clear of both.
source "$(dirname "$0")/xvfb.bash"
start_display

check_panels() {
    local name=$1 least=$2; shift 2
    {
        echo "start $SCENE"
        echo "frames 2"
        for ref in "$@"; do echo "show $ref"; done
        echo "frames 1"
    } >"$WORK/$name.script"
    # The level's touch controls are drawn only for a finger: with TOUCH set, the shot's
    # first frame has one.
    if [ -n "${TOUCH:-}" ]; then
        echo "0 touch tap" >"$WORK/touch.input"
        shot "$name" --script "$WORK/$name.script" --frames 1 --test-input "$WORK/touch.input"
    else
        shot "$name" --script "$WORK/$name.script" --frames 1
    fi
    $CHECK banner-room "$WORK/$name.json" "$least"
}

echo "the menu's screens"
SCENE=MainMenu
check_panels main 6 GamePlayManager.MainMenuPanel
check_panels mode 4 GamePlayManager.ModeSelectionpanel GamePlayManager.StartButtonModeSelction
check_panels missions 32 GamePlayManager.MissionSelectionPanel GamePlayManager.StartButtonLevelSelction
check_panels store 5 GamePlayManager.StorePanel StoreControler.buybtn StoreControler.next \
    StoreControler.previous
check_panels loading 1 GamePlayManager.LoadingPanel
check_panels settings 5 GamePlayManager.SettingPanel
check_panels exit 2 GamePlayManager.ExitPanel

echo "the level's screens"
SCENE=GamePlay
TOUCH=1 check_panels hud 4 GameManager.UICanvesOne GameManager.FireOne GameManager.FireTwo
check_panels pause 8 GameManager.PausePanel
check_panels win 3 GameManager.WinPanel
check_panels lose 2 GameManager.LosePanel
check_panels timeup 2 GameManager.TimeUpPanel
check_panels health 4 PlayerVitals.BuyingHealthPanel
check_panels grenade 4 WeaponRack.BuyingGernadepanel
echo "ok"
