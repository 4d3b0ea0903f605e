#!/usr/bin/env bash
# Runs the in-process tests under Wine:  run_in_process_tests.sh PREFIX APP_TESTS.exe [DPI...]
# Without a DPI, every test at the prefix's 96 dpi; with DPIs, the layout
# tests once at each, as Windows shows the window on such a screen: Wine's
# LogPixels is the system's DPI, set for each run and taken away after.
# With no window manager on the virtual display, Wine waits two seconds for
# every closed dialog to be withdrawn by one; windows that Wine manages itself
# close at once. The setting is this test program's own.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$here/scripts/wine-env.sh" "$1"
tests=$2
shift 2
wine reg add 'HKCU\Software\Wine\AppDefaults\app_tests.exe\X11 Driver' /v Managed /d N /f >/dev/null
if (($# == 0)); then
  exec wine "$tests"
fi
desktop='HKCU\Control Panel\Desktop'
trap 'wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true' EXIT
for dpi in "$@"; do
  echo "at $dpi dpi:"
  wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wine "$tests" --gtest_filter='DpiLayout.ControlsStand*:DpiLayout.NothingIsClipped*'
done
