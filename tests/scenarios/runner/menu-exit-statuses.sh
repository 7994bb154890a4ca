#!/usr/bin/env bash
# Exit statuses and messages of runs on the game's own main menu, as a tester outside the
# project sees them: a hidden button, the app quitting, what still works after.
set -u
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# check STATUS STDERR STDOUT SCRIPT
check() {
    local want_status=$1 want_err=$2 want_out=$3 script=$4
    printf '%s\n' "$script" >"$tmp/s.lss"
    "$LONGSHOT" run "$tmp/s.lss" --assets "$LONGSHOT_ASSETS" >"$tmp/out" 2>"$tmp/err"
    local status=$?
    want_err="${want_err//SCRIPT/$tmp/s.lss}"
    [ "$status" -eq "$want_status" ] || fail "status $status, not $want_status, for: $script"
    [ "$(cat "$tmp/err")" = "$want_err" ] || fail "standard error \"$(cat "$tmp/err")\" for: $script"
    [ "$(cat "$tmp/out")" = "$want_out" ] || fail "standard output \"$(cat "$tmp/out")\" for: $script"
}

# The mode screen's start button, on a hidden screen: not pressable, whatever its flag.
check 1 "SCRIPT:3: expected pressable, got hidden (Canvas/ModeSelectionpanel/StartButton)" "" \
    $'start MainMenu\nframes 1\npress GamePlayManager.StartButtonModeSelction'

# Quitting from the exit screen: the request is recorded, queries still answer, and the
# next line that needs the app ends the run.
check 2 "SCRIPT:9: frames: the app has quit" $'1\nMainMenu' \
    $'start MainMenu\nframes 1\npress GamePlayManager.MainMenuPanel/QuitButton\nframes 1
press GamePlayManager.ExitPanel/Window/YesButton\nprint count quit *\nprint scene
expect visible GamePlayManager.ExitPanel true\nframes 1'
check 2 "SCRIPT:4: call: the app has quit" "" \
    $'start MainMenu\nframes 1\ncall GamePlayManager.Yes\ncall GamePlayManager.No'

# A handler with a text argument, on the first component of its class.
check 0 "" "1" \
    $'start MainMenu\ncall GamePlayManager.all_link_click https://example.com/x\nprint count link https://example.com/x'

# Names the script gets wrong.
check 2 'SCRIPT:1: unknown scene "Menu" (scenes: GamePlay, MainMenu, splash)' "" 'start Menu'
check 2 'SCRIPT:2: class GamePlayManager has no method "Play"' "" \
    $'start MainMenu\ncall GamePlayManager.Play'
check 2 'SCRIPT:2: kill needs the scene "GamePlay" (the active scene is "MainMenu")' "" \
    $'start MainMenu\nkill'

[ "$failures" -eq 0 ] || exit 1
echo "ok"
