#!/usr/bin/env bash
# The sound toggle pressed in one run is still in force after a restart of the app: the
# sound manager starts muted and the level's icons show it.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"
run_saved <<'SCRIPT'
start GamePlay
frames 1
call GameManager.sound_on_off
expect pref MUTED 1
frames 1
SCRIPT
run_saved <<'SCRIPT'
start GamePlay
expect pref MUTED 1
frames 1
expect muted SoundManager true
expect pref buydefault 1
SCRIPT
