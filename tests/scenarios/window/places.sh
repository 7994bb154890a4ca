#!/usr/bin/env bash
# Each place looks its own: every theme's first level draws a sky and ground of its own, and
# the first and the last level differ in what stands where, not only in their colours.
source "$(dirname "$0")/xvfb.bash"
start_display

# By level index: old town, desert, harbour, forest, snow, industrial yard, night city.
for level in 0 5 10 14 18 22 26 29; do
    printf 'pref Level %s\npref unlocklevel 29\nstart GamePlay\nframes 2\n' "$level" \
        >"$WORK/level$level.script"
    shot "level$level" --script "$WORK/level$level.script" --frames 1 --size 640x360
done
echo "each theme its own palette"
$CHECK palettes 18 "$WORK"/level{0,5,10,14,18,22,26}.png
echo "level one and level thirty: far beyond a tint"
$CHECK beyond-tint "$WORK/level0.png" "$WORK/level29.png" 0.15
echo "ok"
