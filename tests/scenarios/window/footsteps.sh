#!/usr/bin/env bash
# Soldiers walking their beats are heard: each footfall of their stride plays a step on the
# place's ground, within earshot of the player. Level one's soldiers are made blind, so that
# they walk their beats instead of turning to fight the player they would see at once. The
# window counts the steps it played; with the world's sounds muted ("MUTEDMUSIC" 1, as the
# kit's own NPC sounds obey) it plays none. Without the NPCs fighting no one walks, and no
# step is heard.
source "$(dirname "$0")/xvfb.bash"
start_display

# steps NAME LINES...: how many footfalls a few seconds of level one played.
steps() {
    local name=$1; shift
    {
        printf '%s\n' "pref MUTED 1" "pref AutoShoot 1" "pref Level 0" "$@" "start GamePlay"
        for i in 0 1 2; do echo "set field NpcBehaviour#$i:NpcBehaviour.sightRange 0"; done
        echo "frames 1"
    } >"$WORK/$name.script"
    game --script "$WORK/$name.script" --frames 240 --size 320x180 --stats "$WORK/$name.json" \
        >/dev/null 2>&1 || { echo "FAIL: the $name run ended with $?"; exit 1; }
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["footfalls_heard"])' "$WORK/$name.json"
}

walking=$(steps walking "ai on")
[ "$walking" -ge 2 ] || { echo "FAIL: $walking footfalls heard from the walking soldiers"; exit 1; }
muted=$(steps muted "ai on" "pref MUTEDMUSIC 1")
[ "$muted" = 0 ] || { echo "FAIL: $muted footfalls heard with the world's sounds muted"; exit 1; }
standing=$(steps standing "ai off")
[ "$standing" = 0 ] || { echo "FAIL: $standing footfalls heard with no one walking"; exit 1; }
echo "ok ($walking footfalls)"
