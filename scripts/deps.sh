#!/usr/bin/env bash
# Installs the Debian packages the build needs, or says the one line to run.
set -euo pipefail
PACKAGES=(cmake g++ make nlohmann-json3-dev libsqlite3-dev libcli11-dev libfmt-dev libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libgl-dev libgl1-mesa-dri libpng-dev fonts-dejavu-core
  xvfb xauth xdotool python3 clang libclang-rt-14-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "Missing packages. Run this once, then try again:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
