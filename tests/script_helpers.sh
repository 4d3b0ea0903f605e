# Helpers of the shell tests, sourced by each:  source tests/script_helpers.sh
# Failing with what the test saw, Windows paths under Wine, and the windows
# that the window probe lists.

# A test that shows windows sets evidence to a folder: a failure leaves the
# screen there, and the last listing of the windows.
evidence=""
listing=""

# Ends the test with the message, as a failed test.
fail() {
  echo "FAIL: $*" >&2
  if [[ -n $evidence ]]; then
    printf '%s\n' "$listing" >"$evidence/last-listing.txt"
    import -window root "$evidence/failure.png" 2>/dev/null || true
    echo "screen in $evidence/failure.png, last listing in $evidence/last-listing.txt" >&2
  fi
  exit 1
}

# The differences of two texts, at most 20 lines of them.
differences() { diff <(printf '%s\n' "$1") <(printf '%s\n' "$2") | head -n 20 || true; }

# The Windows path of a Unix path: Wine's drive Z: is the Unix root.
windows_path() {
  local path
  path=$(realpath -m -- "$1")
  printf 'Z:%s' "${path//\//\\}"
}

# Lists the shown windows and their controls with the window probe
# PROBE.exe, into listing.
list_windows() { listing=$(wine "$1" </dev/null | tr -d '\r'); }

# Field COLUMN of control NUMBER (in the order of the windows) of the window
# with that caption, in the last listing: 5 centre, 6 enabled, 7 checked, 8 text.
field() {
  awk -F'\t' -v w="$1" -v n="$2" -v f="$3" '$1 == "control" && $2 == w && $3 == n { print $f; exit }' <<<"$listing"
}

# Waits until a window of that exact title is shown (or, with "gone", no
# longer is); with a PID, fails as soon as that program has ended.
wait_for_window() {
  local title=$1 want=${2:-shown} program=${3:-}
  for _ in $(seq 300); do
    if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
      [[ $want == shown ]] && return 0
    else
      [[ $want == gone ]] && return 0
    fi
    if [[ -n $program ]] && ! kill -0 "$program" 2>/dev/null; then
      fail "the program ended while window \"$title\" was not $want"
    fi
    sleep 0.1
  done
  fail "window \"$title\" not $want"
}
