#!/usr/bin/env bash
# Builds the game for the browser and serves it on http://localhost:8080/ (the address is
# printed; --port N for another). The first run builds the web libraries from Debian's
# sources (scripts/web-deps.sh, some minutes, kept for the next runs) and the desktop build
# whose scene compiler bakes the scenes.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
if [ "${1:-}" = "--port" ]; then port=$2; fi
bash scripts/deps.sh
bash scripts/web-deps.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target longshot_scene_plans >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
exec python3 tools/serve_web.py build/web/page --port "$port"
