#!/usr/bin/env bash
# The menu's small settings panel: each sound toggle does what its caption says. The one
# captioned "Music" silences the music; the one captioned "Effects" leaves the music playing
# (it silences the clicks and the level's effects).
source "$(dirname "$0")/xvfb.bash"
start_display
# switched CAPTION: the music's sounding share of its pieces after the toggle so captioned is
# pressed once.
switched() {
    printf 'start MainMenu\nframes 2\ncall GamePlayManager.Settings\nframes 2\n' >"$WORK/panel.script"
    shot panel --script "$WORK/panel.script" --frames 1 --size 640x360
    local toggle
    toggle=$(python3 -c 'import json, sys
items = json.load(open(sys.argv[1]))["items"]
print(next(i["path"].split("/")[-2] for i in items
           if i["path"].endswith("/Caption") and i.get("text") == sys.argv[2]))' "$WORK/panel.json" "$1")
    printf 'start MainMenu\nframes 2\ncall GamePlayManager.Settings\npress GamePlayManager.SettingPanel/Window/%s\nframes 1\n' \
        "$toggle" >"$WORK/press.script"
    rm -rf "$WORK/save"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/$toggle.raw" \
        game --script "$WORK/press.script" --frames 60 --size 640x360 2>/dev/null
    python3 - "$WORK/$toggle.raw" <<'PY'
import array, sys
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
width = 4410  # a twentieth of a second, stereo
pieces = [samples[i:i + width] for i in range(0, len(samples) - width + 1, width)]
print(sum(1 for p in pieces if max(abs(s) for s in p) > 300), len(pieces))
PY
}
read -r loud pieces < <(switched Music)
[ "$pieces" -gt 0 ] && [ "$loud" -le 1 ] ||
    { echo "FAIL: the toggle captioned Music left the music on ($loud of $pieces pieces sound)"; exit 1; }
read -r loud pieces < <(switched Effects)
[ "$pieces" -gt 0 ] && [ $((10 * loud)) -ge $((9 * pieces)) ] ||
    { echo "FAIL: the toggle captioned Effects silenced the music ($loud of $pieces pieces sound)"; exit 1; }
echo "ok"
