#!/usr/bin/env bash
# The player goes away: when the window loses the focus or is minimised the game is
# suspended as a phone suspends an app sent to the background. No frame of the game runs
# (the level's clock stands still, the frame count too), no ad is asked for, and a veil says
# "Paused: click to go on" until a click or a controller button goes on; that click or
# button does nothing else.
source "$(dirname "$0")/xvfb.bash"
start_display
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed (scripts/deps.sh installs it)"; exit 1; }

cat >"$WORK/level.script" <<'SCRIPT'
pref buydefault 1
pref autoShoot 0
pref Level 1
start GamePlay
frames 30
SCRIPT
clock() {
    python3 -c 'import json,sys
items = json.load(open(sys.argv[1]))["items"]
print(next(i["text"] for i in items if i["path"] == "Canvas/UICanvesOne/TimeText"))' "$1"
}
veil() {
    python3 -c 'import json,sys
print(" ".join(v["text"] for v in json.load(open(sys.argv[1]))["veil"] if "text" in v) or "none")' "$1"
}
# After the pause's log line: every record of the trace carries the frame it was paused at,
# and none is a request for an ad.
still_while_paused() {
    python3 - "$1" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
start = next((i for i, e in enumerate(events) if e["kind"] == "log" and e["text"].startswith("Paused: ")), None)
if start is None:
    sys.exit("FAIL: the pause was not logged")
end = next((i for i, e in enumerate(events) if e["kind"] == "log" and e["text"] == "Going on after the pause"), len(events))
frame = events[start]["frame"]
during = events[start:end + 1]
moved = [e for e in during if e["frame"] != frame]
if moved:
    sys.exit(f"FAIL: game frames ran while paused: {moved[:3]}")
asked = [e for e in during if e["kind"] in ("ad", "sdk")]
if asked:
    sys.exit(f"FAIL: an ad was asked for while paused: {asked[:3]}")
print(f"{events[end]['time'] - events[start]['time'] if end < len(events) else 0:.1f}")
PY
}

echo "focus lost or minimised: the level stands still under the veil, a controller button goes on"
printf '0 pad attach\n' >"$WORK/none.input"
# The hidden window of a screenshot never has the focus: SDL hands it the controller all the same.
export SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1
# timeline | the veil's words at the end | the clock at the end
cases=(
    "|none|01:56"
    "10 window focus-lost|Paused: click to go on|01:59"
    "10 window minimised|Paused: click to go on|01:59"
    "10 window minimised;40 window restored|Paused: click to go on|01:59"
    "10 window focus-lost;20 pad button start down;21 pad button start up|none|01:56"
)
n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r timeline want_veil want_clock <<<"$entry"
    { echo "0 pad attach"; tr ';' '\n' <<<"$timeline"; } >"$WORK/away$n.input"
    shot "away$n" --script "$WORK/level.script" --size 640x360 --frames 200 \
        --test-input "$WORK/away$n.input" --trace "$WORK/away$n.jsonl"
    got_veil=$(veil "$WORK/away$n.json")
    got_clock=$(clock "$WORK/away$n.json")
    [ "$got_veil" = "$want_veil" ] || { echo "FAIL: after \"$timeline\" the veil says \"$got_veil\", not \"$want_veil\""; exit 1; }
    [ "$got_clock" = "$want_clock" ] || { echo "FAIL: after \"$timeline\" the level's clock shows $got_clock, not $want_clock"; exit 1; }
    [ -z "$timeline" ] || still_while_paused "$WORK/away$n.jsonl" >/dev/null
    n=$((n + 1))
done
# The Start that went on was the veil's: the level did not pause.
if grep -q '"object":"Canvas/PausePanel","value":true' "$WORK/away4.jsonl"; then
    echo "FAIL: the button that went on also paused the level"; exit 1
fi
# The veil darkens the view: the sky above the town is darker under it.
read -r r0 g0 b0 < <($CHECK pixel "$WORK/away0.png" 320 100)
read -r r1 g1 b1 < <($CHECK pixel "$WORK/away1.png" 320 100)
[ $((r1 + g1 + b1)) -lt $(((r0 + g0 + b0) / 2)) ] ||
    { echo "FAIL: the veil does not darken the view ($r0 $g0 $b0 -> $r1 $g1 $b1)"; exit 1; }
unset SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS

echo "the sound stops while the game is away and comes back when it goes on"
# How many of the pieces (a twentieth of a second each) of a stretch of the sound output
# sound: sounding FILE FROM TO, in seconds (TO 0: to the end), prints "SOUNDING PIECES".
sounding() {
    python3 - "$@" <<'PY'
import array, sys
samples = array.array("h")  # stereo 16-bit samples, 44 100 frames a second
samples.frombytes(open(sys.argv[1], "rb").read())
rate = 2 * 44100
start, end = int(float(sys.argv[2]) * rate), int(float(sys.argv[3]) * rate)
part = samples[start:end] if end != 0 else samples[start:]
width = 4410
pieces = [part[i:i + width] for i in range(0, len(part) - width + 1, width)]
print(sum(1 for p in pieces if max(abs(s) for s in p) > 300), len(pieces))
PY
}
printf '0 window focus-lost\n' >"$WORK/sound.input"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/away.raw" \
    game --script "$WORK/level.script" --size 640x360 --frames 180 --test-input "$WORK/sound.input" 2>/dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
sleep 1.5
xdotool mousemove --window "$window" 320 150 click 1
wait "$game_pid"
# The device opens a moment before the first frame suspends the game: the second after that.
read -r loud pieces < <(sounding "$WORK/away.raw" 0.3 1.3)
[ "$loud" -le 1 ] || { echo "FAIL: sound plays while the game is away ($loud of $pieces pieces)"; exit 1; }
read -r loud pieces < <(sounding "$WORK/away.raw" -0.5 0)
[ "$pieces" -gt 0 ] && [ $((10 * loud)) -ge $((9 * pieces)) ] ||
    { echo "FAIL: the sound did not come back after the pause ($loud of $pieces pieces)"; exit 1; }

echo "a played level: the focus goes to another window, a click on the game goes on"
trace="$WORK/played.jsonl"
game --script "$WORK/level.script" --size 640x360 --frames 240 --trace "$trace" 2>/dev/null &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Longshot$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not open"; kill "$game_pid"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.5
# The screen's own root window takes the focus, as another program's window would.
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ {print $4}')"
sleep 1.5
xdotool mousemove --window "$window" 320 150 click 1
wait "$game_pid"
away=$(still_while_paused "$trace")
python3 -c "import sys; sys.exit(0 if $away >= 1 else 1)" ||
    { echo "FAIL: the pause lasted $away seconds, not the second and a half the game was away"; exit 1; }
grep -q '"text":"Paused: the window lost the focus"' "$trace" ||
    { echo "FAIL: the focus going elsewhere did not pause the game"; exit 1; }
grep -q '"text":"Going on after the pause"' "$trace" || { echo "FAIL: the click did not go on"; exit 1; }
echo "ok"
