#!/usr/bin/env bash
# Queries and actions on UI objects, sounds and transforms, on a test scene made of the
# engine's own classes.
set -u
data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data" && pwd)"
out="$("$LONGSHOT" run - --assets "$data/runner-ui" <<'EOF'
start Menu
# splash loaded first: its jingle played on awake before Menu replaced it
expect count scene * 2
expect count-prefix sound Jingle 1
expect scene Menu

expect text Text#0 "Hello World"
expect colour Text#0 #ff8000
expect colour Text#0 "#FF8000"
expect value Slider#0 3
expect shown Text#2 true        # Canvas/Panel/Inner: its own flag is set...
expect visible Text#2 false     # ...but its panel is hidden
expect pressable Button#0 true
expect pressable Button#1 false

press Button#0                  # plays Music
expect count sound AudioSource#0 1
expect muted AudioSource#0 true
expect muted AudioSource#1 false  # Sfx: one of its two sources is muted
expect muted AudioSource false
set field AudioSource#1:AudioSource.mute true
expect muted AudioSource#1 true
expect muted AudioSource true

show UiRect#0/Panel
expect visible Text#2 true
expect count shown Canvas/Panel 1
press UiRect#0/Panel/Inner      # pauses the first sound source: not a play
expect count sound AudioSource#0 1
print text UiRect#0/Panel/0
hide UiRect#0/Panel
expect count shown Canvas/Panel 2

expect position AudioSource#1 1 2 3
expect yaw AudioSource#1 90
expect position AudioSource#1/Child 2 2 3
expect yaw AudioSource#1/0 -270
expect rotation AudioSource#1 0.7071068 0 0.7071068 0
expect rotation AudioSource#1 -0.7071068 0 -0.7071068 0   # the same rotation

expect field Camera.aspect 1.5
set field Camera#0:Camera.aspect 2
expect field Camera#0:Camera.aspect 2
set field Slider#0:Slider.value 20   # a slider keeps its value in its range
expect value Slider#0 10
frames 3
print value Slider#0
EOF
)"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: status $status"; exit 1; }
expected='Inner "quoted"
10'
[ "$out" = "$expected" ] || { printf 'FAIL: standard output was:\n%s\n' "$out"; exit 1; }
echo "ok"
