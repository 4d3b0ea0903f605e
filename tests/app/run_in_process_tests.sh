#!/usr/bin/env bash
# Runs the in-process tests under Wine:  run_in_process_tests.sh APP_TESTS.exe [DPI...]
# Without a DPI, every test at the prefix's 96 dpi; with DPIs, the layout
# tests once at each, as Windows shows the window on such a screen: Wine's
# LogPixels is the system's DPI, set for each run and taken away after.
# With no window manager on the virtual display, Wine waits two seconds for
# every closed dialog to be withdrawn by one; windows that Wine manages itself
# close at once. The setting is this test program's own.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
wine_run="$here/scripts/wine-run.sh"
tests=$1
shift
"$wine_run" reg add 'HKCU\Software\Wine\AppDefaults\app_tests.exe\X11 Driver' /v Managed /d N /f >/dev/null
bash "$here/scripts/wine-fonts.sh"
if (($# == 0)); then
  exec "$wine_run" "$tests"
fi
desktop='HKCU\Control Panel\Desktop'
trap '"$wine_run" reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true' EXIT
for dpi in "$@"; do
  echo "at $dpi dpi:"
  "$wine_run" reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  "$wine_run" "$tests" --gtest_filter='DpiLayout.ControlsStand*:DpiLayout.NothingIsClipped*'
done
