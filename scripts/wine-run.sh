#!/usr/bin/env bash
# Runs a Windows program under 32-bit Wine:  wine-run.sh PROGRAM [ARGUMENT...]
# in the prefix $TESSARY_WINEPREFIX, else the window command's,
# build/win32/wineprefix next to this script; the tests name their own.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/wine-env.sh" "${TESSARY_WINEPREFIX:-$here/build/win32/wineprefix}"
exec wine "$@"
