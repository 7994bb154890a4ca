#!/usr/bin/env bash
# The window's ad networks pace their full-screen ads as real ones do: none in the first two
# minutes of a first launch, then at most one every 90 s (--ads sets both). The game asks at
# the same points all the while; only what comes on screen changes.
source "$(dirname "$0")/xvfb.bash"
start_display

# card NAME [options...]: whether a full-screen card is on screen at the end of the script.
card() {
    local name=$1; shift
    shot "$name" --script "$WORK/$name.script" --frames 1 --size 640x360 "$@"
    python3 -c 'import json,sys
print("up" if any(a["path"] == "ad/card" for a in json.load(open(sys.argv[1]))["ads"]) else "none")' \
        "$WORK/$name.json"
}
script() {
    local name=$1; shift
    printf '%s\n' "start MainMenu" "frames 1" "wait 1" "$@" "frames 1" >"$WORK/$name.script"
}

# name | script lines | --ads | the card
cases=(
    "first-launch|call GamePlayManager.Settings;expect count sdk show:interstitial 1|delay=0.2|none"
    "no-first-minutes|call GamePlayManager.Settings|delay=0.2,first=0|up"
    "capped|call GamePlayManager.Settings;frames 1;ads close;frames 1;call GamePlayManager.No|delay=0.2,first=0|none"
    "cap-over|call GamePlayManager.Settings;frames 1;ads close;wait 1.2;call GamePlayManager.No|delay=0.2,first=0,cap=1|up"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name lines ads expected <<<"$case"
    IFS=';' read -r -a steps <<<"$lines"
    rm -rf "$WORK/save"
    script "$name" "${steps[@]}"
    got=$(card "$name" --ads "$ads")
    [ "$got" = "$expected" ] || { echo "FAIL: $name: the card is $got, expected $expected"; exit 1; }
done

echo "a second launch has no first minutes"
script again "call GamePlayManager.Settings"
got=$(card again --ads delay=0.2)
[ "$got" = up ] || { echo "FAIL: the second launch kept the first minutes free (card $got)"; exit 1; }
echo "ok"
