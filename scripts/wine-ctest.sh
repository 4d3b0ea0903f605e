#!/usr/bin/env bash
# Runs the Windows build's tests with a persistent Wine server; expects a display.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
export WINEPREFIX="${TESSARY_WINEPREFIX:-$PWD/build/win32/wineprefix}"
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  echo "wine: creating the prefix in $WINEPREFIX" >&2
  wineboot --init >/dev/null 2>&1 || true
fi
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
ctest --preset win32
