#!/usr/bin/env bash
# The menu's music through the real mixer, recorded with SDL's disk audio driver: heard in
# the menu after the boot when the sound toggle lets it play, silent when it is off.
source "$(dirname "$0")/xvfb.bash"
start_display

# level FILE: how loud the last two seconds of a recording are (RMS of 16-bit samples).
level() {
    python3 - "$1" <<'PY'
import array, math, sys
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
tail = samples[-2 * 44100 * 2:]
print(round(math.sqrt(sum(s * s for s in tail) / max(len(tail), 1))))
PY
}

# record NAME SCRIPT: plays the boot into the menu (5.5 s) and keeps what was heard.
record() {
    printf '%s\n' "$2" >"$WORK/$1.script"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/$1.raw" \
        game --script "$WORK/$1.script" --frames 330 >/dev/null 2>&1 ||
        { echo "FAIL: the $1 run ended with $?"; exit 1; }
    [ -s "$WORK/$1.raw" ] || { echo "FAIL: nothing was recorded in the $1 run"; exit 1; }
}

record on $'start splash'
record off $'pref MUTED 1\nstart splash'
on=$(level "$WORK/on.raw")
off=$(level "$WORK/off.raw")
[ "$on" -gt 300 ] || { echo "FAIL: the menu's music is not heard (level $on)"; exit 1; }
[ "$off" -lt 10 ] || { echo "FAIL: the menu is not silent with the sound off (level $off)"; exit 1; }
echo "ok (music $on, silence $off)"
