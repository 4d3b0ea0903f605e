#!/usr/bin/env bash
# What detection costs the whole program: tessary-cli on a windows-1251 text
# of 128 KiB and of 100 MiB, its charset detected and named with --charset,
# the two taking turns (a first turn unmeasured); medians of the runs, in ms,
# and of each turn's ratio.
#   bench/detect_timer.sh [--runs N] [--cli PATH]
# --cli times another build of tessary-cli (an earlier commit's) as well, in
# the same turns. Defaults: 7 runs. The files live in a tmpfs folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=7 other=""
while [[ $# -gt 0 ]]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --cli) other=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--runs N] [--cli PATH]" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build build/native -j4 --target tessary-cli make_corpus >/dev/null
cli=$PWD/build/native/cli/tessary-cli
work="$(mktemp -d /dev/shm/tessary-detect.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# Milliseconds of a command to the file named first.
timed() {
  local into=$1 start
  shift
  start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  echo "($EPOCHREALTIME - $start) * 1000" | bc -l >>"$into"
}
median() { sort -g "$1" | awk -v digits="${2:-1}" '{ v[NR] = $1 } END { printf "%.*f", digits, v[int((NR + 1) / 2)] }'; }

# The cyrillic corpus is UTF-8 of about 1.7 bytes a letter; in windows-1251 it is one.
./build/native/bench/make_corpus cyrillic 180 "$work/utf8.txt"
iconv -f UTF-8 -t WINDOWS-1251 "$work/utf8.txt" >"$work/all.txt"
rm "$work/utf8.txt"
head -c $((128 * 1024)) "$work/all.txt" >"$work/128KiB.txt"
head -c $((100 * 1024 * 1024)) "$work/all.txt" >"$work/100MiB.txt"
rm "$work/all.txt"

printf '%-8s %9s %9s %9s' text detected named "× named"
[[ -n $other ]] && printf ' %9s %9s' "other det" "other nam"
echo
for text in 128KiB 100MiB; do
  source="$work/$text.txt"
  rm -f "$work"/*.ms
  "$cli" -q -o "$work/detected.html" "$source"
  "$cli" -q --charset windows-1251 -o "$work/named.html" "$source"
  cmp -s "$work/detected.html" "$work/named.html" || { echo "$text: detection declares another charset" >&2; exit 1; }
  for turn in $(seq 0 "$runs"); do
    at=$work/turn
    ((turn == 0)) && at=$work/warm
    rm -f "$work"/*.html
    # Every other turn the other way round: neither gains by going first.
    if ((turn % 2)); then
      timed "$at-detected.ms" "$cli" -q -o "$work/detected.html" "$source"
      timed "$at-named.ms" "$cli" -q --charset windows-1251 -o "$work/named.html" "$source"
    else
      timed "$at-named.ms" "$cli" -q --charset windows-1251 -o "$work/named.html" "$source"
      timed "$at-detected.ms" "$cli" -q -o "$work/detected.html" "$source"
    fi
    if [[ -n $other ]]; then
      timed "$at-other-detected.ms" "$other" -q -o "$work/other-detected.html" "$source"
      timed "$at-other-named.ms" "$other" -q --charset windows-1251 -o "$work/other-named.html" "$source"
    fi
  done
  # The ratio of each turn, so that a machine whose speed drifts moves both alike.
  paste "$work/turn-detected.ms" "$work/turn-named.ms" | awk '{ print $1 / $2 }' >"$work/ratio"
  printf '%-8s %9s %9s %9s' "$text" "$(median "$work/turn-detected.ms")" "$(median "$work/turn-named.ms")" \
    "$(median "$work/ratio" 2)"
  [[ -n $other ]] && printf ' %9s %9s' "$(median "$work/turn-other-detected.ms")" "$(median "$work/turn-other-named.ms")"
  echo
done
