#!/usr/bin/env bash
# `cmake --install` puts the game on the desktop: a menu entry and a software-centre
# description that their own validators pass, naming each other, and the icon the entry
# names, a 64x64 PNG in the hicolor theme.
set -euo pipefail
: "${CMAKE:?}" "${BUILD_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out" ] && cat "$work/out"; exit 1; }
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
done

"$CMAKE" --install "$BUILD_DIR" --prefix "$work/prefix" >"$work/out" || fail "cmake --install"
share="$work/prefix/share"
id=io.github.longshot.Longshot
entry="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"
[ -f "$entry" ] || fail "no menu entry at $entry"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"

desktop-file-validate "$entry" >"$work/out" 2>&1 || fail "desktop-file-validate refused $entry"
appstreamcli validate --no-net "$metainfo" >"$work/out" 2>&1 || fail "appstreamcli refused $metainfo"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -qx "Exec=longshot" "$entry" && [ -x "$work/prefix/bin/longshot" ] ||
    fail "the entry does not start the installed binary"
version=$("$work/prefix/bin/longshot" --version | awk '{print $2}')
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"

# The icon is drawn by the window's code: only a build with the window has it.
if "$work/prefix/bin/longshot" --help | grep -q -- --screenshot; then
    icon_name=$(sed -n 's/^Icon=//p' "$entry")
    icon="$share/icons/hicolor/64x64/apps/$icon_name.png"
    [ -f "$icon" ] || fail "no icon $icon for the entry's Icon=$icon_name"
    python3 - "$icon" <<'PY' || fail "$icon is not a 64x64 PNG"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
assert struct.unpack(">II", data[16:24]) == (64, 64)
PY
fi
echo "ok"
