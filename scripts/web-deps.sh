#!/usr/bin/env bash
# Makes the libraries the browser build links, built for WebAssembly by Debian's emscripten
# from Debian's own source packages, each pinned to its version: SDL2, SDL2_ttf, SDL2_mixer,
# FreeType, libpng, zlib and SQLite (its amalgamation made here). Nothing else is fetched.
# They are built once per machine and kept under LONGSHOT_WEB_CACHE (default
# ~/.cache/longshot-web), in a folder named after the versions and this recipe, so a run
# that finds them done costs nothing. Prints that folder (the prefix) on its last line.
#
# scripts/web-deps.sh          installs emscripten when run as root, builds what is missing
# scripts/web-deps.sh --check  exits 0 when the libraries are built, 1 otherwise
# scripts/web-deps.sh --prefix prints the folder they are (or would be) built in
# scripts/web-deps.sh --install-browser   also installs chromium, for the page's test
# scripts/web-deps.sh --packages-only --install-browser   only the packages, no libraries
set -euo pipefail

# Debian bookworm's source packages. A change here (or in the recipe below) builds anew.
SOURCES=(
  "zlib=1:1.2.13.dfsg-1+deb12u1"
  "libpng1.6=1.6.39-2+deb12u6"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "sqlite3=3.40.1-2+deb12u2"
)
RECIPE=1
# Every object of the program shares the same memory between its threads, so every
# library is built with -pthread too.
CFLAGS_WEB="-O2 -pthread"

cache=${LONGSHOT_WEB_CACHE:-$HOME/.cache/longshot-web}
key=$(printf '%s\n' "${SOURCES[@]}" "$RECIPE" "$CFLAGS_WEB" | sha1sum | cut -c1-12)
prefix="$cache/prefix-$key"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

case ${1:-} in
  --check) [ -f "$prefix/.done" ] && command -v emcc >/dev/null && exit 0; exit 1 ;;
  --prefix) echo "$prefix"; exit 0 ;;
esac

browser=()
packages_only=0
for arg in "$@"; do
  case $arg in
    --install-browser) browser=(chromium) ;;
    --packages-only) packages_only=1 ;;
    *) echo "scripts/web-deps.sh: unknown argument $arg" >&2; exit 2 ;;
  esac
done
need_packages() {
  local missing=()
  for p in emscripten dpkg-dev tcl ninja-build "${browser[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Run this once, then try again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}
need_packages
if [ "$packages_only" = "1" ]; then exit 0; fi
if [ -f "$prefix/.done" ]; then echo "$prefix"; exit 0; fi

# The source packages come through apt from the same Debian archive as the machine's own
# packages, with a source list and state of our own: the machine's configuration is left
# as it is, and no root is needed.
fetch_sources() {
  local apt="$cache/apt" uris
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$cache/sources"
  uris=$(grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' | sort -u)
  [ -n "$uris" ] || uris=$(awk '$1 == "deb" {print $2}' /etc/apt/sources.list 2>/dev/null | sort -u)
  : >"$apt/sources.list"
  for uri in $uris; do
    case $uri in
      *security*) echo "deb-src $uri bookworm-security main" >>"$apt/sources.list" ;;
      *) printf 'deb-src %s bookworm main\ndeb-src %s bookworm-updates main\n' "$uri" "$uri" >>"$apt/sources.list" ;;
    esac
  done
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User="$(id -un)")
  local wanted=()
  for s in "${SOURCES[@]}"; do
    local name=${s%%=*} version=${s#*=}
    ls "$cache/sources/${name}_${version#*:}.dsc" >/dev/null 2>&1 || wanted+=("$s")
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  apt-get "${opts[@]}" -qq update
  (cd "$cache/sources" && apt-get "${opts[@]}" -qq source --download-only "${wanted[@]}")
}

# unpack NAME: the package's sources with Debian's patches applied, in the work folder;
# prints the folder.
unpack() {
  local name=$1 s version
  for s in "${SOURCES[@]}"; do [ "${s%%=*}" = "$name" ] && version=${s#*=}; done
  rm -rf "$work/$name"
  dpkg-source --no-check -x "$cache/sources/${name}_${version#*:}.dsc" "$work/$name" >/dev/null 2>&1
  echo "$work/$name"
}

cmake_lib() {
  local src=$1; shift
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$CFLAGS_WEB" -DCMAKE_CXX_FLAGS="$CFLAGS_WEB" "$@" >/dev/null
  cmake --build "$src/build-web" -j "$(nproc)" >/dev/null
  cmake --install "$src/build-web" >/dev/null
}

build_zlib() {
  local src; src=$(unpack zlib)
  # Its own configure: the Debian tarball lacks a file its CMake build wants.
  (cd "$src" && CFLAGS="$CFLAGS_WEB" emconfigure ./configure --static --prefix="$stage" >/dev/null &&
    emmake make -j "$(nproc)" libz.a >/dev/null && emmake make install >/dev/null)
}

build_png() {
  cmake_lib "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$stage" -DM_LIBRARY=
}

build_freetype() {
  # Against our zlib, not its own copy (else two inflateValidate).
  cmake_lib "$(unpack freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$stage"
}

build_sdl() {
  cmake_lib "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON \
    -DSDL_PTHREADS=ON
}

build_ttf() {
  cmake_lib "$(unpack libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$stage/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$stage/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$stage/include/freetype2"
}

build_mixer() {
  # The game makes its sounds itself and hands SDL_mixer plain samples: no decoder needed
  # beyond WAV.
  cmake_lib "$(unpack libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$stage/lib/cmake/SDL2"
}

build_sqlite() {
  local src; src=$(unpack sqlite3)
  # The amalgamation, made with the host's tools (tclsh), then compiled for the browser.
  (cd "$src" && mkdir -p host && cd host && ../configure --disable-tcl >/dev/null &&
    make -j "$(nproc)" sqlite3.c >/dev/null)
  emcc $CFLAGS_WEB -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c "$src/host/sqlite3.c" \
    -o "$src/host/sqlite3.o"
  emar rcs "$stage/lib/libsqlite3.a" "$src/host/sqlite3.o"
  cp "$src/host/sqlite3.h" "$src/host/sqlite3ext.h" "$stage/include/"
}

fetch_sources
work=$(mktemp -d "$cache/work.XXXXXX")
stage="$work/prefix"
mkdir -p "$stage/lib" "$stage/include"
trap 'rm -rf "$work"' EXIT
for step in zlib png freetype sdl ttf mixer sqlite; do
  echo "web libraries: $step" >&2
  "build_$step"
done
touch "$stage/.done"
rm -rf "$prefix"
mv "$stage" "$prefix"
echo "$prefix"
