#!/usr/bin/env bash
# Builds the Windows programs if needed and opens the Tessary window under
# Wine, with FILE as its source when one is given:  run-window.sh [FILE]
# Wine keeps its settings and the switches the window remembers in the
# prefix of scripts/wine-run.sh, build/win32/wineprefix, which no test uses.
# Installs what is missing first (as root, like scripts/test.sh).
# The build goes to $TESSARY_BUILD_DIR, else build/win32.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="${TESSARY_BUILD_DIR:-build/win32}"

bash scripts/setup.sh
[[ -f "$build/CMakeCache.txt" ]] || cmake --preset win32 -B "$build" >/dev/null
cmake --build "$build" --target Tessary -j8

if [[ -z ${DISPLAY:-} ]]; then
  cat >&2 <<TEXT
run-window: Tessary.exe is built ($build/app/Tessary.exe), but there is no
display to open its window on: DISPLAY is not set. Run this from a desktop
session, or start a virtual display and open the window there:
  Xvfb :5 -screen 0 1280x1024x24 &
  DISPLAY=:5 bash scripts/run-window.sh
and look at it from another shell with
  DISPLAY=:5 import -window root tessary.png
(or attach a VNC server to display :5). For a run without looking:
  xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run-window.sh
TEXT
  exit 2
fi

arguments=()
# Tessary.exe takes a Windows path; Wine's drive Z: is the Unix root.
if (($#)); then
  file=$(realpath -- "$1")
  arguments=("Z:${file//\//\\}")
fi
echo "run-window: opening $build/app/Tessary.exe; close the window to end" >&2
exec scripts/wine-run.sh "$build/app/Tessary.exe" "${arguments[@]}"
