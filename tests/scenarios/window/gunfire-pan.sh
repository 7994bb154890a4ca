#!/usr/bin/env bash
# Enemy gunfire is placed left or right by where it comes from. Level one's soldiers stand
# in front of the spot; with the NPCs fighting and the music off, the player turns a
# quarter to the right (the enemies now on the left) or to the left (on the right), and
# SDL's disk audio driver records what the mixer sent out. The side the shots come from
# carries clearly more of the sound than the other.
source "$(dirname "$0")/xvfb.bash"
start_display

# record NAME TURN: five seconds of the fight after turning TURN degrees to the right.
record() {
    cat >"$WORK/$1.script" <<SCRIPT
pref MUTED 1
pref AutoShoot 1
pref Level 0
ai on
start GamePlay
frames 1
aim enemy
frames 1
look $2 0
frames 1
SCRIPT
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/$1.raw" \
        game --script "$WORK/$1.script" --frames 300 --size 320x180 --trace "$WORK/$1.jsonl" \
        >/dev/null 2>&1 || { echo "FAIL: the $1 run ended with $?"; exit 1; }
    local shots
    shots=$(grep -c '"kind":"sound","object":"EnemyGroups/[^"]*/Gun"' "$WORK/$1.jsonl" || true)
    [ "$shots" -ge 2 ] || { echo "FAIL: the enemies fired $shots shots in the $1 run"; exit 1; }
}

# channels NAME: the RMS of the left and of the right channel.
channels() {
    python3 - "$WORK/$1.raw" <<'PY'
import array, math, sys
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
rms = lambda part: math.sqrt(sum(s * s for s in part) / max(len(part), 1))
print(round(rms(samples[0::2])), round(rms(samples[1::2])))
PY
}

record right 90
record left -90
read -r l r <<<"$(channels right)"
[ $((100 * l)) -ge $((120 * r)) ] ||
    { echo "FAIL: turned right, the enemies' fire is not on the left (left $l, right $r)"; exit 1; }
read -r l2 r2 <<<"$(channels left)"
[ $((100 * r2)) -ge $((120 * l2)) ] ||
    { echo "FAIL: turned left, the enemies' fire is not on the right (left $l2, right $r2)"; exit 1; }
echo "ok (turned right: $l / $r, turned left: $l2 / $r2)"
