#!/usr/bin/env bash
# Builds and runs every test: the plain build first, then the sanitizer builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
for preset in release asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done
# ThreadSanitizer: only where ad notices arrive on their own thread while frames run (the
# stress tests, and the window writing its trace meanwhile), to keep the CI time small.
echo "== tsan: configure and build"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target longshot_unit longshot
echo "== tsan: ad notice stress tests and the window's trace under notices"
# Software OpenGL draws on the calling thread: its own worker threads are not ours to check.
LP_NUM_THREADS=0 ctest --preset tsan -R '^AdsStress\.|^scenario/window/trace-notices$'
