#!/usr/bin/env bash
# Runs the in-process tests under Wine: run_in_process_tests.sh APP_TESTS.exe
# With no window manager on the virtual display, Wine waits two seconds for
# every closed dialog to be withdrawn by one; windows that Wine manages itself
# close at once. The setting is this test program's own.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$here/scripts/wine-run.sh" reg add 'HKCU\Software\Wine\AppDefaults\app_tests.exe\X11 Driver' \
  /v Managed /d N /f >/dev/null
bash "$here/scripts/wine-fonts.sh"
exec "$here/scripts/wine-run.sh" "$1"
