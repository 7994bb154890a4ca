#!/usr/bin/env bash
# The volume sliders, as kept from an earlier run, through the real mixer recorded with
# SDL's disk audio driver: each channel at 0 is silent in the recording while the others
# are still heard, and the master at 0 silences everything.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

# loudness FILE: the RMS of a recording's 16-bit samples.
loudness() {
    python3 - "$1" <<'PY'
import array, math, sys
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
print(round(math.sqrt(sum(s * s for s in samples) / max(len(samples), 1))))
PY
}

# until_heard FILE: waits, up to ten seconds, for the recording to hold a sound. On a busy
# machine the disk driver writes behind the game, so a fixed wait can end a run before what
# it played has reached the file.
until_heard() {
    local tries=0
    while [ "$tries" -lt 40 ] && [ "$(loudness "$1")" -lt 100 ]; do
        sleep 0.25; tries=$((tries + 1))
    done
}

# record NAME SCENE ACT HEARD [pref lines...]: a short run recorded from the start. ACT
# "shoot" takes the mouse to the aim and fires; "click" presses the menu's settings button.
# A run that should be heard goes on until it is (or ten seconds pass).
record() {
    local name=$1 scene=$2 act=$3 heard=$4; shift 4
    { echo "pref buydefault 1"; echo "pref autoShoot 0"; echo "pref Level 1"
      for line in "$@"; do echo "pref $line"; done; echo "start $scene"; } >"$WORK/$name.script"
    rm -rf "$WORK/save"
    # Started straight from here, so that the TERM signal that ends the run (a quit, to
    # SDL) goes to the game itself, once what is to be heard has had time to sound. No
    # interstitial: the settings button asks for one, and one that is ready opens in the
    # click's own frame and covers the sound listened for, whatever the ads' pacing.
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/$name.raw" "$LONGSHOT" --assets "$LONGSHOT_ASSETS" \
        --save "$WORK/save" --script "$WORK/$name.script" --size 1280x720 --ads interstitial=no \
        >/dev/null 2>&1 &
    local pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
    [ -n "$window" ] || { echo "FAIL: the window did not open ($name)"; kill "$pid"; exit 1; }
    sleep 0.4
    if [ "$act" = shoot ]; then
        xdotool mousemove --window "$window" 640 300 click 1
        sleep 0.6
        xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
    elif [ "$act" = click ]; then
        xdotool mousemove --window "$window" 80 80 click 1
    fi
    sleep 1
    [ "$heard" = yes ] && until_heard "$WORK/$name.raw"
    kill -TERM "$pid"
    wait "$pid" || { echo "FAIL: the $name run ended with $?"; exit 1; }
    [ -s "$WORK/$name.raw" ] || { echo "FAIL: nothing was recorded in the $name run"; exit 1; }
}

# name | scene | act | volumes kept | heard
cases=(
    "menu|MainMenu|-||yes"
    "menu-music-0|MainMenu|-|settings.volume.music 0|no"
    "menu-master-0|MainMenu|-|settings.volume.master 0|no"
    "shot|GamePlay|shoot|settings.volume.music 0;settings.volume.interface 0|yes"
    "shot-effects-0|GamePlay|shoot|settings.volume.music 0;settings.volume.interface 0;settings.volume.effects 0|no"
    "click|MainMenu|click|settings.volume.music 0|yes"
    "click-interface-0|MainMenu|click|settings.volume.music 0;settings.volume.interface 0|no"
)
report=""
for case in "${cases[@]}"; do
    IFS='|' read -r name scene act kept heard <<<"$case"
    IFS=';' read -r -a prefs <<<"$kept"
    record "$name" "$scene" "$act" "$heard" "${prefs[@]}"
    level=$(loudness "$WORK/$name.raw")
    if [ "$heard" = yes ] && [ "$level" -lt 100 ]; then
        echo "FAIL: nothing heard in the $name run (level $level)"; exit 1
    fi
    if [ "$heard" = no ] && [ "$level" -gt 2 ]; then
        echo "FAIL: the $name run is not silent (level $level)"; exit 1
    fi
    report+=" $name=$level"
done
echo "ok ($report )"
