#!/usr/bin/env bash
# The sun is drawn where it is, whole, its white glow round its disc: at the middle of the
# view, off to one side, in a letterboxed window and in a view drawn at half its pixels; and
# the sky a little way off is not that white.
source "$(dirname "$0")/xvfb.bash"
start_display

# Level one's sun stands at 74 degrees round from the spot's first view and 19.5 up.
white() { [ "$1" -ge 240 ] && [ "$2" -ge 240 ] && [ "$3" -ge 240 ]; }
#    name        size      extra options         turn past the sun   sun's middle (share of the view)
cases=(
    "middle      1280x720  -                     0                   0.5 0.506"
    "aside       1280x720  -                     -25                 0.713 0.478"
    "letterboxed 1280x1000 --render-scale=1      -25                 0.713 0.478"
    "half-pixels 1280x720  --render-scale=0.5    -25                 0.713 0.478"
)
for row in "${cases[@]}"; do
    read -r name size extra turn fx fy <<<"$row"
    printf 'pref Level 0\npref unlocklevel 29\npref controlsHintSeen 1\nstart GamePlay\nframes 5\nlook %s 19.5\nframes 5\n' \
        "$((74 + turn))" >"$WORK/$name.script"
    options=(--script "$WORK/$name.script" --size "$size")
    [ "$extra" != "-" ] && options+=("$extra")
    shot "$name" "${options[@]}"
    # The sun's middle in the window, the view being 16:9, as large as fits, in the middle;
    # and a reach well inside its edge (its white is some 45 pixels round in a 720-pixel view).
    read -r x y reach < <(python3 -c 'import sys
W, H = map(int, sys.argv[1].split("x"))
w, h = (H * 16 / 9, H) if W / H > 16 / 9 else (W, W * 9 / 16)
print(int((W - w) / 2 + w * float(sys.argv[2])), int((H - h) / 2 + h * float(sys.argv[3])), int(h * 0.036))' \
        "$size" "$fx" "$fy")
    # Left, right, above and below the middle: the sun is whole, not cut off.
    for point in "$((x - reach)) $y" "$((x + reach)) $y" "$x $((y - reach))" "$x $((y + reach))"; do
        read -r r g b < <($CHECK pixel "$WORK/$name.png" $point)
        white "$r" "$g" "$b" || { echo "FAIL: $name: no sun at $point ($r $g $b)"; exit 1; }
    done
    read -r r g b < <($CHECK pixel "$WORK/$name.png" "$((x + 200))" "$((y - 150))")
    white "$r" "$g" "$b" && { echo "FAIL: $name: the sun's white reaches $((x + 200)),$((y - 150))"; exit 1; }
    echo "$name: the sun round $x,$y"
done
echo "ok"
