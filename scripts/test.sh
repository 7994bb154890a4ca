#!/usr/bin/env bash
# Builds and runs every test: the plain build first, the page in a browser, then the
# sanitizer builds.
#   scripts/test.sh            everything
#   scripts/test.sh --no-web   all but the browser's (or LONGSHOT_WEB=0)
set -euo pipefail
cd "$(dirname "$0")/.."
web=${LONGSHOT_WEB:-1}
for arg in "$@"; do
  case $arg in
    --web) web=1 ;;
    --no-web) web=0 ;;
    *) echo "scripts/test.sh: unknown argument $arg (--no-web leaves the browser out)" >&2; exit 2 ;;
  esac
done
bash scripts/deps.sh
# The browser's tools (emscripten, chromium) before any build, so that a machine without
# them says so at once rather than after the desktop's tests.
if [ "$web" = "1" ]; then bash scripts/web-deps.sh --packages-only --install-browser; fi
jobs=$(nproc)
# step TEXT: says what the run does next, and how long it has taken so far.
step() { printf '== [%d:%02d] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$*"; }

# run_tests PRESET [CTEST ARGS...]: the preset's tests (those the arguments pick).
run_tests() {
  local preset=$1; shift
  # Every scratch file a test makes goes under a folder of this run's own, which must be
  # empty again when the tests end.
  local scratch
  scratch="$(mktemp -d)"
  # Open to every user, as /tmp is: some store tests play a save as an unprivileged user.
  chmod 1777 "$scratch"
  if ! TMPDIR="$scratch" ctest --preset "$preset" -j "$jobs" "$@"; then
    # A window scenario plays a real X server and software OpenGL in real time, and its
    # xdotool input can outrun a game starved of CPU by the scenarios beside it. One that
    # failed runs once more, alone; any other failure, or a second one, fails the run.
    local failed="build/$preset/Testing/Temporary/LastTestsFailed.log"
    # No list of failures is a failure too (ctest itself broke before a test ran).
    if [ ! -s "$failed" ] || grep -v -q ':scenario/window/' "$failed"; then exit 1; fi
    step "$preset: the window scenarios that failed, once more and one at a time"
    TMPDIR="$scratch" ctest --preset "$preset" --rerun-failed
  fi
  if [ -n "$(ls -A "$scratch")" ]; then
    echo "FAIL: the $preset tests left scratch files behind:"; ls -A "$scratch"; exit 1
  fi
  rm -rf "$scratch"
}

# build PRESET [TARGETS...]
build() {
  local preset=$1; shift
  step "$preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" ${1:+--target "$@"}
}

build release
step "release: tests"
run_tests release
# The browser build: its libraries built once per machine from Debian's sources and kept
# outside the tree (scripts/web-deps.sh), the page built with the release build's scene
# plans, and played in a headless chromium (ctest label "web"). The test skips where it finds
# no chromium; here chromium was asked for, so a skip is a failure.
if [ "$web" = "1" ]; then
  step "web: libraries, build and the page in a headless chromium"
  bash scripts/web-deps.sh --install-browser >/dev/null
  build web longshot
  step "web: tests"
  web_log="build/web/Testing/page-run.log"
  mkdir -p build/web/Testing
  ctest --preset web --no-tests=error | tee "$web_log"
  if grep -q 'tests did not run' "$web_log"; then
    echo "FAIL: the page's test did not run (no chromium?)"; exit 1
  fi
fi
build asan
# Under the sanitizers: every test but the window's, and of the window's scenarios those
# that walk the most of its own code (a level played, kills and a pause, then replayed; the
# settings sheet; the controller; the kill cam). The others measure timing and sound, which
# the plain build plays, and would double the run's time on a small machine.
step "asan: tests"
run_tests asan -E '^scenario/window/'
run_tests asan -R '^scenario/window/(replay|settings-sheet|controller|kill-cam)$'
# ThreadSanitizer: only where ad notices arrive on their own thread while frames run (the
# stress tests, and the window writing its trace meanwhile), to keep the CI time small.
build tsan longshot_unit longshot
step "tsan: ad notice stress tests and the window's trace under notices"
# Software OpenGL draws on the calling thread: its own worker threads are not ours to check.
LP_NUM_THREADS=0 ctest --preset tsan -R '^AdsStress\.|^scenario/window/trace-notices$'
# libFuzzer targets (clang): a short run of each from its seeds; README says how to run
# them for longer.
step "fuzz: configure, build and a short run of each target"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
FUZZ_SECONDS=8 bash fuzz/smoke.sh build/fuzz/fuzz
step "all passed"
