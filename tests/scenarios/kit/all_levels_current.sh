#!/usr/bin/env bash
# The thirty-level scenario is generated from the scene's level tables: it must be current.
set -euo pipefail
python3 "$LONGSHOT_SCENARIOS/kit/gen_all_levels.py" --check
