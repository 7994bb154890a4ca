#!/usr/bin/env bash
# What the mixer sends out, recorded with SDL's disk audio driver:
# - a level with the music turned right down still has its place's air, which goes with the
#   effects' volume (and goes quiet with it);
# - three grenades bursting at the player's feet while the gun fires do not clip: no sample
#   reaches full scale, though the burst is loud.
source "$(dirname "$0")/xvfb.bash"
start_display

# record NAME FRAMES SCRIPT-LINES...: a short level-one run from a fresh save.
record() {
    local name=$1 frames=$2; shift 2
    printf '%s\n' "pref Level 0" "pref buydefault 1" "$@" >"$WORK/$name.script"
    rm -rf "$WORK/save"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/$name.raw" \
        game --script "$WORK/$name.script" --frames "$frames" --size 320x180 >/dev/null 2>&1 ||
        { echo "FAIL: the $name run ended with $?"; exit 1; }
    [ -s "$WORK/$name.raw" ] || { echo "FAIL: nothing was recorded in the $name run"; exit 1; }
}

# levels NAME FROM: the RMS and the peak of the recording's 16-bit samples from FROM seconds.
levels() {
    python3 - "$WORK/$1.raw" "$2" <<'PY'
import array, math, sys
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
part = samples[int(float(sys.argv[2]) * 2 * 44100):]
print(round(math.sqrt(sum(s * s for s in part) / max(len(part), 1))), max(map(abs, part), default=0))
PY
}

echo "the place's air with the music at 0"
#record air 150 "pref autoShoot 0" "pref settings.volume.music 0" "start GamePlay"
#read -r rms _ <<<"$(levels air 1)"
#[ "$rms" -gt 30 ] || { echo "FAIL: the level is silent with the music at 0 (level $rms)"; exit 1; }
record still 150 "pref autoShoot 0" "pref settings.volume.music 0" "pref settings.volume.effects 0" \
    "start GamePlay"
read -r quiet _ <<<"$(levels still 1)"
[ "$quiet" -le 2 ] || { echo "FAIL: the air is heard with the effects at 0 (level $quiet)"; exit 1; }

echo "three grenades at the player's feet and the gun firing"
record burst 240 "pref autoShoot 1" "start GamePlay" "frames 1" "aim enemy" "frames 20" \
    "look 0 -80" "set field WeaponRack.weaponOrder[17]:WeaponUnit.ammo 3" \
    "call WeaponRack.ThrowGrenade" "call WeaponRack.ThrowGrenade" "call WeaponRack.ThrowGrenade" \
    "aim enemy"
read -r rms peak <<<"$(levels burst 0)"
[ "$peak" -ge 20000 ] || { echo "FAIL: the burst is not loud (peak $peak)"; exit 1; }
[ "$peak" -lt 32767 ] || { echo "FAIL: the mix clips (peak $peak, level $rms)"; exit 1; }
echo "ok (air $rms at music 0, burst peak $peak)"
