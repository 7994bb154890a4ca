#!/usr/bin/env bash
# The game installed into a scratch prefix and then moved elsewhere plays a level with a
# clean environment: it finds its data beside its own binary, never in the source tree;
# $XDG_DATA_DIRS finds it too, and LONGSHOT_ASSETS and --assets still override.
set -euo pipefail
: "${CMAKE:?}" "${BUILD_DIR:?}" "${SOURCE_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out" ] && cat "$work/out"; exit 1; }

"$CMAKE" --install "$BUILD_DIR" --prefix "$work/prefix" >"$work/out" || fail "cmake --install"
for file in bin/longshot share/longshot/scenes/GamePlay.json share/longshot/scenes/MainMenu.json \
    share/longshot/scenes/splash.json share/longshot/levels.json share/longshot/fonts/DejaVuSans.ttf; do
    [ -f "$work/prefix/$file" ] || fail "the install has no $file"
done
# Moved after installing: only a path relative to the binary can still find the data.
mv "$work/prefix" "$work/moved"
game="$work/moved/bin/longshot"
if grep -qF "$SOURCE_DIR/assets" "$game"; then fail "the binary holds the path $SOURCE_DIR/assets"; fi

# A clean environment, run from a folder of its own, saves in a folder of its own.
mkdir "$work/elsewhere"
cp "$SOURCE_DIR/tests/scenarios/level/kills-win-level-one.lss" "$work/elsewhere/level.lss"
clean() { (cd "$work/elsewhere" && env -i PATH=/usr/bin:/bin HOME="$work/home" "$@"); }

clean "$game" run level.lss --save "$work/save" >"$work/out" 2>&1 || fail "the moved game did not play level one"
clean "$game" validate >"$work/out" 2>&1 || fail "validate without a folder"
grep -qF "$work/moved/share/longshot/scenes: 3 scene files, no faults" "$work/out" ||
    fail "validate looked somewhere else"

# A binary with no data beside it looks in $XDG_DATA_DIRS, then says where it looked.
mkdir -p "$work/lonely/bin" "$work/xdg"
cp "$game" "$work/lonely/bin/longshot"
cp -r "$work/moved/share/longshot" "$work/xdg/longshot"
clean XDG_DATA_DIRS="relative/ignored:$work/xdg" "$work/lonely/bin/longshot" run level.lss \
    --save "$work/save2" >"$work/out" 2>&1 || fail "the data in \$XDG_DATA_DIRS was not found"
status=0
clean XDG_DATA_DIRS="$work/nowhere" "$work/lonely/bin/longshot" run level.lss >"$work/out" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "without data: status $status, 2 expected"
grep -qF "$work/lonely/share/longshot" "$work/out" && grep -qF "$work/nowhere/longshot" "$work/out" &&
    grep -q -- "--assets" "$work/out" || fail "without data: no message naming where it looked"

# LONGSHOT_ASSETS beats the installed data, and --assets beats both.
status=0
clean LONGSHOT_ASSETS="$work/nowhere" "$game" run level.lss >"$work/out" 2>&1 || status=$?
[ "$status" -eq 2 ] && grep -qF "$work/nowhere" "$work/out" || fail "LONGSHOT_ASSETS was not used"
clean LONGSHOT_ASSETS="$work/nowhere" "$game" run level.lss --assets "$work/xdg/longshot" \
    --save "$work/save3" >"$work/out" 2>&1 || fail "--assets did not win over LONGSHOT_ASSETS"
echo "ok"
