#!/usr/bin/env bash
# The held scope's sway, on the player's view of level one turned to yaw 20, pitch 5:
# - unscoped, the aim ray is the view exactly;
# - scoped, it drifts in a figure within 1 degree each way (half that up and down), small
#   at first and wider after the scope has been held a while;
# - holding the breath brings it within a tenth of a degree within a second; held past its
#   four seconds the shooter is winded and the figure swings wider than before;
# - letting go of the scope puts the aim back on the view at once;
# - the same seed gives the same figure, another seed another one.
# It also shows how a wrong aim ray is reported.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../lib.bash"

# Prints "LABEL dyaw dpitch" every quarter second for SECONDS.
sample() { for _ in $(seq 1 $((4 * $2))); do echo "wait 0.25"; echo "print aimray # $1"; done; }
{
    echo "pref Level 0"
    echo "start GamePlay"
    echo "frames 1"
    echo "look 20 5"
    echo "scope on"
    echo "frames 1"
    sample early 3
    echo "wait 6"
    sample grown 4
    echo "breath hold"
    echo "wait 1"
    sample steady 2
    echo "wait 1.1"
    echo "breath release"
    echo "wait 0.5"
    sample winded 2
    echo "scope off"
    echo "frames 1"
    echo "print aimray"
} >"$scratch/sway.lss"

labelled() {
    # The runner prints values only: the labels come back from the script's own lines.
    "$LONGSHOT" run "$scratch/sway.lss" --assets "$LONGSHOT_ASSETS" "$@" >"$scratch/values" ||
        { echo "FAIL: the run ended with $?"; exit 1; }
    grep -o '^print aimray.*' "$scratch/sway.lss" | sed 's/^print aimray *# *//; s/^print aimray$/off/' \
        | paste -d' ' - "$scratch/values"
}
labelled --seed 1 >"$scratch/one"
widest() { awk -v l="$1" '$1 == l { y = $2 - 20; p = $3 - 5; if (y < 0) y = -y; if (p < 0) p = -p;
    if (y > my) my = y; if (p > mp) mp = p } END { printf "%.4f %.4f\n", my, mp }' "$scratch/one"; }
check() { # LABEL: awk condition on the widest yaw (y) and pitch (p) drift
    read -r y p < <(widest "$1")
    awk -v y="$y" -v p="$p" "BEGIN { exit !($2) }" ||
        { echo "FAIL: $1 sway $y x $p does not hold: $2"; cat "$scratch/one"; exit 1; }
}
check early "y > 0.05 && y < 0.7 && p <= 0.35"
check grown "y > 0.8 && y <= 1.001 && p > 0.3 && p <= 0.501"
check steady "y < 0.1 && p < 0.05"
check winded "y > 1.0 && y <= 1.501"
check off "y < 0.0001 && p < 0.0001"

labelled --seed 1 >"$scratch/again"
cmp -s "$scratch/one" "$scratch/again" || { echo "FAIL: one seed, two figures"; exit 1; }
labelled --seed 2 >"$scratch/other"
cmp -s "$scratch/one" "$scratch/other" && { echo "FAIL: seeds 1 and 2 sway alike"; exit 1; }

# An aim ray that is not where it was expected is a failed expectation, named as printed.
err=$(printf 'start GamePlay\nframes 1\nlook 180 0\nexpect aimray -180 0\nexpect aimray 90 0\n' |
    "$LONGSHOT" run - --assets "$LONGSHOT_ASSETS" 2>&1)
status=$?
[ "$status" = 1 ] && [ "$err" = "-:5: expected 90 0, got 180 0" ] ||
    { echo "FAIL: a wrong aim ray gave status $status: $err"; exit 1; }
echo "ok"
