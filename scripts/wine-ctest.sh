#!/usr/bin/env bash
# Runs the Windows build's tests under Wine, with a persistent Wine server, in
# the tests' own prefix:  wine-ctest.sh [CTEST_OPTION...]   (such as -R NAME)
# Expects a display. Fails when the run created or changed anything in the
# window command's prefix, which the tests must leave to the user.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# The prefix cmake/mingw-i686.cmake gives the tests, and the one
# scripts/wine-run.sh gives the window command.
tests_prefix=$PWD/build/win32/test-wineprefix
window_prefix=$PWD/build/win32/wineprefix

# Every entry of the window command's prefix, with its kind, size and time.
window_prefix_state() {
  if [[ -e $window_prefix ]]; then
    find "$window_prefix" -printf '%P\t%y\t%s\t%T@\n' | LC_ALL=C sort
  else
    echo "(no prefix)"
  fi
}
before=$(window_prefix_state)

source scripts/wine-env.sh --server "$tests_prefix"
trap wine_stop_server EXIT
status=0
ctest --preset win32 "$@" || status=$?

# A Wine server that a test started there writes the registry when it ends.
if [[ -e $window_prefix ]]; then
  WINEPREFIX=$window_prefix timeout 10 wineserver -w 2>/dev/null || true
fi
after=$(window_prefix_state)
if [[ $after != "$before" ]]; then
  echo "wine-ctest: the tests changed the window command's prefix $window_prefix:" >&2
  diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") | head -n 10 >&2 || true
  status=1
fi
exit "$status"
