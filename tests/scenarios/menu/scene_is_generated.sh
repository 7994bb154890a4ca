#!/usr/bin/env bash
# The committed boot and menu scenes are exactly what their generator writes, so an edit of
# either alone cannot slip through.
set -euo pipefail
python3 "$LONGSHOT_SCENARIOS/../../tools/gen_menu.py" --check
