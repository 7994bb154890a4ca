#!/usr/bin/env bash
# A grenade thrown from the player's spot at the nearest soldier reaches him, in every level:
# it lands where it is aimed (his feet), out where the levels' soldiers stand, and its blast
# kills as an explosion, with no head shot.
set -u
failed=""
for level in $(seq 0 29); do
    got=$(printf '%s\n' "pref Level $level" "pref buydefault 1" "pref autoShoot 0" \
        "start GamePlay" "frames 1" "aim enemy" "frames 1" "hold grenade" "frames 1" \
        "release grenade" "wait 5" "expect field GameManager.HShotCount 0" \
        "print field GameManager.enemyKilled" |
        "$LONGSHOT" run - --assets "$LONGSHOT_ASSETS" 2>&1)
    [ "$got" -ge 1 ] 2>/dev/null || failed+=" $((level + 1)) ($got)"
done
[ -z "$failed" ] || { echo "FAIL: the grenade killed no one in levels$failed"; exit 1; }
echo "ok"
