#!/usr/bin/env bash
# The committed level scene is exactly what its generator writes, so an edit of either
# alone cannot slip through.
set -euo pipefail
python3 "$LONGSHOT_SCENARIOS/../../tools/gen_gameplay_scene.py" --check
