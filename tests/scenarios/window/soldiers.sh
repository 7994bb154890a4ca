#!/usr/bin/env bash
# The world as drawn is the world as hit: a soldier is drawn inside its hit zones.
source "$(dirname "$0")/xvfb.bash"
start_display

echo "an enemy near: a soldier with head, torso and legs where its hit zones are"
printf 'start GamePlay\nframes 2\n' >"$WORK/near.script"
printf 'start GamePlay\nframes 2\nhide EnemyHealth#0\nframes 1\n' >"$WORK/gone.script"
GAME_ASSETS="$WINDOW_TESTS/fixture" shot enemies --script "$WORK/near.script" --frames 2
GAME_ASSETS="$WINDOW_TESTS/fixture" shot gone --script "$WORK/gone.script" --frames 2
$CHECK soldier "$WORK/enemies.png" "$WORK/gone.png" "$WORK/enemies.json" Enemies/EnemyOne sky

echo "ok"
