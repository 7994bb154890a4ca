#!/usr/bin/env bash
# The music of a level, recorded with SDL's disk audio driver, with the effects and the
# weapons muted so that only the music source is heard:
# - the bed under the place's air swells as the kills near the target: louder with two of
#   level one's three than with none;
# - winning the level brings a sting over the place's air when the win panel comes up, and
#   losing it another when the loss panel does;
# - with the music toggle off the won level is silent throughout, sting and all.
source "$(dirname "$0")/xvfb.bash"
start_display

# record NAME KILLS [PREFS...]: four seconds of level one after KILLS kills (and the script
# lines in $THEN).
record() {
    local name=$1 kills=$2; shift 2
    {
        echo "pref MUTEDMUSIC 1"
        echo "pref AutoShoot 1"
        echo "pref Level 0"
        for p in "$@"; do echo "pref $p"; done
        echo "start GamePlay"
        echo "frames 1"
        for _ in $(seq 1 "$kills"); do echo "kill"; done
        printf '%s\n' ${THEN:+"$THEN"}
    } >"$WORK/$name.script"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/$name.raw" \
        game --script "$WORK/$name.script" --frames 270 --size 320x180 >/dev/null 2>&1 ||
        { echo "FAIL: the $name run ended with $?"; exit 1; }
    [ -s "$WORK/$name.raw" ] || { echo "FAIL: nothing was recorded in the $name run"; exit 1; }
}

# loudness NAME FROM TO: the RMS of the stretch, and of its loudest quarter second.
loudness() {
    python3 - "$WORK/$1.raw" "$2" "$3" <<'PY'
import array, math, sys
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
rate = 2 * 44100
part = samples[int(float(sys.argv[2]) * rate):int(float(sys.argv[3]) * rate)]
rms = lambda p: math.sqrt(sum(s * s for s in p) / max(len(p), 1))
quarter = rate // 4
print(round(rms(part)), round(max([rms(part[i:i + quarter]) for i in range(0, len(part) - quarter + 1, quarter)] or [0])))
PY
}

record none 0
record two 2
record won 3
record silent 3 "MUTED 1"
THEN="call GameManager.Lose" record lost 0
read -r none _ <<<"$(loudness none 3 4.5)"
read -r two _ <<<"$(loudness two 3 4.5)"
[ "$none" -gt 300 ] || { echo "FAIL: the level's music is not heard (level $none)"; exit 1; }
[ $((100 * two)) -ge $((115 * none)) ] ||
    { echo "FAIL: the bed does not swell near the target ($two with two kills, $none with none)"; exit 1; }
# The won level's bed has fallen quiet under the place's air; the sting stands out of it.
read -r before _ <<<"$(loudness won 0.3 1.3)"
read -r _ sting <<<"$(loudness won 1.5 4)"
[ $((10 * sting)) -ge $((20 * before)) ] ||
    { echo "FAIL: no sting on the win (loudest $sting, $before before the panel)"; exit 1; }
# The loss came before the window's first frame: its sting is the first thing heard.
read -r _ loss <<<"$(loudness lost 0 1)"
read -r after _ <<<"$(loudness lost 3 4.5)"
[ $((10 * loss)) -ge $((20 * after)) ] ||
    { echo "FAIL: no sting on the loss (loudest $loss, $after after it)"; exit 1; }
read -r quiet loudest <<<"$(loudness silent 0 4.5)"
[ "$loudest" -lt 10 ] || { echo "FAIL: the music plays with its toggle off (loudest $loudest)"; exit 1; }
echo "ok (bed $none to $two, sting $sting over $before)"
