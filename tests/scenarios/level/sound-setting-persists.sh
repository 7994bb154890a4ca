#!/usr/bin/env bash
# The sound toggle pressed in one run is still in force after a restart of the app: the
# sound manager starts muted and the level's icons show it.
set -euo pipefail
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
"$LONGSHOT" run - --save "$save" --assets "$LONGSHOT_ASSETS" <<'SCRIPT'
start GamePlay
frames 1
call GameManager.sound_on_off
expect pref MUTED 1
frames 1
SCRIPT
"$LONGSHOT" run - --save "$save" --assets "$LONGSHOT_ASSETS" <<'SCRIPT'
start GamePlay
expect pref MUTED 1
frames 1
expect muted SoundManager true
expect pref buydefault 1
SCRIPT
