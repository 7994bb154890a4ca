#!/usr/bin/env bash
# The kill cam only watches. A won level is played twice on the same seed, once with the
# kill cam running (as the window runs it) and once without: the final kill comes from a
# real shot of auto-fire, under the kit's slow motion, with the NPCs fighting back. Every
# game-time figure read along the way (the countdown, the time scale, the panels, the
# count, the cash, the unlocked level, the player's hit points) and the whole trace are the
# same byte for byte; the run with the cam shows that it started on that kill and ended.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../lib.bash"

# Every figure of the level that game time moves, one line each.
probe() {
    cat <<'PROBE'
print field Timer.timeRemaining
print field Timer.timeText
print timescale
print field GameManager.enemyKilled
print shown GameManager.UICanvesOne
print shown GameManager.WinPanel
print shown GameManager.StarThree
print pref Cash
print pref unlocklevel
print field PlayerVitals.hitPoints
print count analytics *
PROBE
}

# level CAM: the won level; CAM "on" runs the kill cam beside it and checks it.
level() {
    [ "$1" = on ] && echo "killcam on"
    cat <<'SCRIPT'
pref buydefault 1
pref autoShoot 1
pref Level 0
pref Weapon 3
slowmo 1
ai on
start GamePlay
frames 1
kill
kill head range 40
aim enemy
SCRIPT
    # The third kill, by the gun's own shot, comes two seconds on (on this seed).
    for _ in $(seq 1 150); do
        echo "frames 1"
        echo "print field GameManager.enemyKilled"
    done
    [ "$1" = on ] && echo "expect killcam true"
    for _ in $(seq 1 24); do
        probe
        echo "wait 0.25"
    done
    [ "$1" = on ] && echo "expect killcam false"
    probe
}

level off | run_traced --seed 7 >"$scratch/off.out" || { echo "FAIL: the level without the cam: $?"; exit 1; }
mv "$trace" "$scratch/off.jsonl"
level on | run_traced --seed 7 >"$scratch/on.out" || { echo "FAIL: the level with the cam: $?"; exit 1; }

grep -qx 3 "$scratch/off.out" || { echo "FAIL: the level was not won by a shot"; exit 1; }
[ "$(grep -c '"kind":"fire"' "$scratch/off.jsonl")" -ge 1 ] || { echo "FAIL: no shot was fired"; exit 1; }
grep -q '"kind":"timescale"' "$scratch/off.jsonl" || { echo "FAIL: the final kill was not slowed"; exit 1; }
cmp -s "$scratch/off.out" "$scratch/on.out" ||
    { echo "FAIL: the figures differ with the kill cam"; diff "$scratch/off.out" "$scratch/on.out" | head; exit 1; }
cmp -s "$scratch/off.jsonl" "$trace" ||
    { echo "FAIL: the trace differs with the kill cam"; diff "$scratch/off.jsonl" "$trace" | head; exit 1; }
echo "ok"
