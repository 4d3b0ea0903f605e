#!/usr/bin/env bash
# Runs a Windows program under 32-bit Wine with a prefix inside the build tree.
# The prefix lives in $TESSARY_WINEPREFIX, else build/win32/wineprefix next to this script.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${TESSARY_WINEPREFIX:-$here/build/win32/wineprefix}"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
exec wine "$@"
