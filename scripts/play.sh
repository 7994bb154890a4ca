#!/usr/bin/env bash
# Builds the game and starts it in its window (extra arguments go to the game, such as
# --size 1920x1080 or --fullscreen). `scripts/play.sh --demo` plays the bundled demo
# script through the headless runner instead and prints its trace.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target longshot
if [ "${1:-}" = "--demo" ]; then
  shift
  exec build/release/longshot run assets/demo.lss --trace - "$@"
fi
if ! build/release/longshot --help | grep -q -- --screenshot; then
  echo "This build has no window (SDL2, SDL2_ttf, OpenGL or libpng missing); playing the demo instead."
  exec build/release/longshot run assets/demo.lss --trace - "$@"
fi
exec build/release/longshot "$@"
