#!/usr/bin/env bash
# Runs the Windows build's tests with a persistent Wine server; expects a display.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
export WINEPREFIX="${TESSARY_WINEPREFIX:-$PWD/build/win32/wineprefix}"
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# Start Wine's own background processes now, detached from ctest's pipes:
# started by a test, they would keep its output open and ctest would wait.
[[ -f "$WINEPREFIX/system.reg" ]] || echo "wine: creating the prefix in $WINEPREFIX" >&2
wineboot --init </dev/null >/dev/null 2>&1
# Every Windows test program then sees the stock GUI font a Windows user has.
bash scripts/wine-fonts.sh
ctest --preset win32
