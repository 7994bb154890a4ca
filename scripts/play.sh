#!/usr/bin/env bash
# Builds the game and starts it. Until the window arrives, it plays the bundled demo
# script through the scripted runner and prints its trace.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target longshot
exec build/release/longshot run assets/demo.lss --trace - "$@"
