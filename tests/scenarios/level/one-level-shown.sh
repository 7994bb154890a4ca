#!/usr/bin/env bash
# For every valid level index exactly its own environment and enemy group are shown; for
# 30 and -1 the set-up touches none of them (the scene shows all of them) and the rig stays
# hidden.
set -euo pipefail
words=(One Two Three Four Five Six Seven Eight Nine Ten Eleven Twelve Thirteen Fourteen
       Fifteen Sixteen Seventeen Eighteen Nineteen Twenty TwentyOne TwentyTwo TwentyThree
       TwentyFour TwentyFive TwentySix TwentySeven TwentyEight TwentyNine Thirty)
group() { [ "$1" -eq 17 ] && echo ETEightteen || echo "ET${words[$1]}"; }
script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
    echo "start GamePlay"
    for level in $(seq 0 29) 30 -1; do
        echo "pref Level $level"
        echo "call GameManager.Restart"
        echo "frames 1"
        for i in $(seq 0 29); do
            if [ "$level" -lt 0 ] || [ "$level" -gt 29 ]; then want=true
            elif [ "$i" -eq "$level" ]; then want=true
            else want=false; fi
            echo "expect shown GameManager.LevelEnv${words[$i]} $want"
            echo "expect shown GameManager.$(group "$i") $want"
        done
        if [ "$level" -lt 0 ] || [ "$level" -gt 29 ]; then
            echo "expect shown GameManager.PlayerOne false"
        else
            echo "expect shown GameManager.PlayerOne true"
        fi
    done
} > "$script"
"$LONGSHOT" run "$script" --assets "$LONGSHOT_ASSETS"
