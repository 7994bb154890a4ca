#!/usr/bin/env bash
# While "MUTEDMUSIC" holds 1 the player's pain and death source is paused in every frame;
# with any other value it is left alone.
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/paused.lss" <<'LSS'
pref MUTEDMUSIC 1
pref Level 0
start GamePlay
frames 10
expect muted PlayerVitals true
pref MUTEDMUSIC 2
frames 5
expect muted PlayerVitals false
pref MUTEDMUSIC 1
frames 3
LSS
"$LONGSHOT" run "$dir/paused.lss" --assets "$LONGSHOT_ASSETS" --trace "$dir/trace.jsonl"
pauses=$(grep -c '"kind":"sound","object":"PlayerOne","op":"pause"' "$dir/trace.jsonl" || true)
if [ "$pauses" != 13 ]; then
    echo "expected 13 pauses of the player's effect source, got $pauses" >&2
    exit 1
fi
