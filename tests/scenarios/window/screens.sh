#!/usr/bin/env bash
# The window draws each screen of the game from its scene data: the boot screen, the menu,
# the level selection with its locked levels, the gun store and a level.
source "$(dirname "$0")/xvfb.bash"
start_display

echo "boot screen"
shot boot --frames 30
$CHECK not-blank "$WORK/boot.png"
$CHECK panels "$WORK/boot.png" "$WORK/boot.json" 1

echo "main menu"
shot menu --start MainMenu --frames 10
$CHECK not-blank "$WORK/menu.png"
$CHECK panels "$WORK/menu.png" "$WORK/menu.json" 4

echo "level selection: level one open, the others locked"
cat >"$WORK/levels.script" <<'SCRIPT'
start MainMenu
frames 2
call GamePlayManager.StartGame
frames 1
call GamePlayManager.ModeSelection
frames 1
call GamePlayManager.Selectthelevel
frames 2
expect visible GamePlayManager.MissionSelectionPanel true
SCRIPT
shot levels --script "$WORK/levels.script" --frames 2
$CHECK not-blank "$WORK/levels.png"
$CHECK panels "$WORK/levels.png" "$WORK/levels.json" 1
$CHECK sprites "$WORK/levels.png" "$WORK/levels.json" padlock 29

echo "level selection after two wins: three levels open"
cat >"$WORK/unlocked.script" <<'SCRIPT'
pref unlocklevel 2
start MainMenu
frames 2
call GamePlayManager.StartGame
frames 1
call GamePlayManager.ModeSelection
frames 1
call GamePlayManager.Selectthelevel
frames 2
SCRIPT
shot unlocked --script "$WORK/unlocked.script" --frames 2
$CHECK sprites "$WORK/unlocked.png" "$WORK/unlocked.json" padlock 27
if $CHECK sprites "$WORK/unlocked.png" "$WORK/unlocked.json" padlock 28 >/dev/null; then
    echo "FAIL: an unlocked level still shows its lock"; exit 1
fi

echo "gun store"
cat >"$WORK/store.script" <<'SCRIPT'
start MainMenu
frames 2
call GamePlayManager.Shop
frames 2
expect visible GamePlayManager.StorePanel true
SCRIPT
shot store --script "$WORK/store.script" --frames 2
$CHECK not-blank "$WORK/store.png"
$CHECK panels "$WORK/store.png" "$WORK/store.json" 2

echo "a level: the 3D view under the HUD"
shot level --start GamePlay --frames 10
$CHECK not-blank "$WORK/level.png"
[ "$($CHECK field "$WORK/level.json" camera)" = "True" ] || { echo "FAIL: the level has no view"; exit 1; }
$CHECK panels "$WORK/level.png" "$WORK/level.json" 2

echo "enemies in view: the player looks at one of level two's enemies"
cat >"$WORK/aim.script" <<'SCRIPT'
pref Level 1
start GamePlay
frames 30
aim enemy
frames 2
SCRIPT
shot aim --script "$WORK/aim.script" --frames 2
{ cat "$WORK/aim.script"; echo "hide GameManager.ETTwo"; echo "frames 1"; } >"$WORK/unaimed.script"
shot unaimed --script "$WORK/unaimed.script" --frames 2
$CHECK aimed "$WORK/aim.png" "$WORK/unaimed.png" "$WORK/aim.json"

echo "the size asked for, letterboxed"
shot wide --start MainMenu --frames 2 --size 1000x300
[ "$($CHECK size "$WORK/wide.png")" = "1000 300" ] || { echo "FAIL: not 1000 x 300"; exit 1; }
# The 16:9 view is 533 x 300 in the middle; black bars beside it.
[ "$($CHECK pixel "$WORK/wide.png" 100 150)" = "0 0 0" ] || { echo "FAIL: no bar at the left"; exit 1; }
[ "$($CHECK pixel "$WORK/wide.png" 900 150)" = "0 0 0" ] || { echo "FAIL: no bar at the right"; exit 1; }
$CHECK panels "$WORK/wide.png" "$WORK/wide.json" 3
echo "ok"
