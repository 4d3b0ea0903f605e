#!/usr/bin/env bash
# Times tessary-cli against cp of the same file, in one run, for each corpus
# and size: the two commands take turns, and the figures are medians of the
# runs and of the ratios of each turn, so that a machine whose speed drifts
# moves both alike. A text whose page is several times its size is also set
# against cp of a file as large as the page. Reports the converter's peak
# memory (maximum resident set) and checks the pages with cmp.
#   bench/whole_program.sh [--wine] [--disk DIR] [--replace] [--runs N] [--reference CLI]
#                          [--corpora "NAME..."] [MB...]
# The files live in a tmpfs folder unless --disk DIR is given; on a disk the
# page is flushed before it is moved, so cp is followed by `sync FILE` there.
# --wine times the Windows build's tessary-cli.exe under Wine instead, less
# the median start of a Wine process (tessary-cli.exe --version) taken in
# the same turns, and sets the time each build says it took (its last
# status line, which leaves the start out) against the native build's on
# the same file; the two pages must be the same. --reference CLI times another build of
# tessary-cli in the same turns, whose page must be the same. Each command
# writes a new file, or with --replace the one it wrote the turn before,
# as converting a text again replaces its page.
# Besides make_corpus's corpora: c-headers, the C headers of this machine's
# /usr/include one after another; windows-1251, the Cyrillic corpus in that
# charset, which the converter detects; windows-1251-named, the same with
# --charset windows-1251.
# Defaults: 9 runs, every corpus, 100 MB.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
wine=0 folder="" runs=9 reference="" replace=0
corpora=(prose code c-headers every-special cyrillic cjk emoji utf16 windows-1251 windows-1251-named)
usage() {
  echo "usage: $0 [--wine] [--disk DIR] [--replace] [--runs N] [--reference CLI] [--corpora \"NAME...\"] [MB...]" >&2
  exit 2
}
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --wine) wine=1; shift ;;
    --disk) folder=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --replace) replace=1; shift ;;
    --reference) reference=$(realpath "$2"); shift 2 ;;
    --corpora) read -r -a corpora <<<"$2"; shift 2 ;;
    *) usage ;;
  esac
done
[[ $# -gt 0 ]] && sizes=("$@") || sizes=(100)

bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build build/native -j4 --target tessary-cli make_corpus >/dev/null
native=(./build/native/cli/tessary-cli)
converter=("${native[@]}")
if ((wine)); then
  cmake --preset win32 >/dev/null
  cmake --build build/win32 -j4 --target tessary-cli >/dev/null
  # A prefix of its own: the end of its Wine server ends every program in it.
  source scripts/wine-env.sh --server "${TESSARY_WINEPREFIX:-$PWD/build/win32/bench-wineprefix}"
  converter=(wine ./build/win32/cli/tessary-cli.exe)
fi

base="${folder:-/dev/shm}"
work="$(mktemp -d "$base/tessary-bench.XXXXXX")"
trap 'rm -rf "$work"; if ((wine)); then wine_stop_server; fi' EXIT
flush=0
[[ -n $folder ]] && flush=1

# Appends the wall-clock seconds of a command to the file named first.
timed() {
  local into=$1 start
  shift
  start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  echo "$EPOCHREALTIME - $start" | bc -l >>"$into"
}
# A conversion's wall-clock seconds to the file named first and the time it
# says it took (its status line, which leaves out the process's start) to
# the second.
converted() {
  local wall=$1 own=$2 start said
  shift 2
  start=$EPOCHREALTIME
  # A file, not a pipe: Wine's own processes would hold a pipe open.
  "$@" -v >/dev/null 2>"$work/said"
  echo "$EPOCHREALTIME - $start" | bc -l >>"$wall"
  said=$(tail -1 "$work/said")
  [[ $said =~ processed\ in\ ([0-9.]+)\ sec ]] && echo "${BASH_REMATCH[1]}" >>"$own"
}
copy() { cp "$1" "$2" && if ((flush)); then sync "$2"; fi; }
# Writes corpus NAME of MB mebibytes to FILE.
make_source() {
  local name=$1 mb=$2 file=$3
  case $name in
    c-headers)
      find /usr/include -name '*.h' -type f | LC_ALL=C sort | xargs cat >"$work/headers"
      while (($(stat -c %s "$file" 2>/dev/null || echo 0) < mb << 20)); do cat "$work/headers" >>"$file"; done
      truncate -s $((mb << 20)) "$file"
      rm -f "$work/headers"
      ;;
    windows-1251 | windows-1251-named)
      ./build/native/bench/make_corpus cyrillic "$mb" "$work/utf8"
      iconv -f UTF-8 -t WINDOWS-1251 "$work/utf8" >"$file"
      rm -f "$work/utf8"
      ;;
    *) ./build/native/bench/make_corpus "$name" "$mb" "$file" ;;
  esac
}
median() {  # FILE [DIGITS]
  sort -g "$1" | awk -v digits="${2:-3}" \
    '{ v[NR] = $1 } END { printf "%.*f", digits, NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The median over the turns of (A - LESS) / B, the files A and B one figure a turn.
ratio() {
  paste "$1" "$2" | awk -v less="${3:-0}" '{ print ($1 - less) / $2 }' >"$work/ratio"
  median "$work/ratio" 2
}

printf '%-18s %4s %7s %7s %6s %9s %6s %8s' corpus MB "cp s" "cli s" "× cp" "cp page s" "× that" "peak MiB"
((wine)) && printf ' %8s %8s %9s %9s' "start s" "own s" "native s" "× native"
[[ -n $reference ]] && printf ' %7s %6s' "ref s" "× ref"
echo
for corpus in "${corpora[@]}"; do
  for mb in "${sizes[@]}"; do
    source="$work/source.txt" page="$work/page.html"
    rm -f "$source"
    make_source "$corpus" "$mb" "$source"
    named=()
    [[ $corpus == windows-1251-named ]] && named=(--charset windows-1251)
    "${native[@]}" "${named[@]}" -q -o "$work/expected.html" "$source"
    rm -rf "$work"/*.s "$work/warm"
    # One turn unmeasured, to warm the caches.
    for turn in $(seq 0 "$runs"); do
      at=$work
      ((turn == 0)) && at=$work/warm && mkdir -p "$at"
      # Every command makes a new file, or with --replace every one
      # replaces the file it made the turn before, and frees its memory.
      ((replace)) || rm -f "$work/copy.txt" "$work/copy-page.txt" "$page" "$work/native.html" "$work/reference.html"
      timed "$at/cp.s" copy "$source" "$work/copy.txt"
      # The reference takes the converter's place every other turn: the
      # second of two runs of one build came out 9 to 14% quicker. It says
      # what it does (-v) as the converter does, for the same work.
      ((turn % 2)) && [[ -n $reference ]] && timed "$at/ref.s" "$reference" "${named[@]}" -v -o "$work/reference.html" "$source"
      converted "$at/cli.s" "$at/cli-own.s" "${converter[@]}" "${named[@]}" -o "$page" "$source"
      timed "$at/cp-page.s" copy "$page" "$work/copy-page.txt"
      if ((wine)); then
        timed "$at/start.s" "${converter[@]}" --version
        converted "$at/native.s" "$at/native-own.s" "${native[@]}" "${named[@]}" -o "$work/native.html" "$source"
      fi
      ((turn % 2 == 0)) && [[ -n $reference ]] && timed "$at/ref.s" "$reference" "${named[@]}" -v -o "$work/reference.html" "$source"
    done
    rm -f "$work/copy.txt" "$work/copy-page.txt"
    cmp -s "$page" "$work/expected.html" || { echo "$corpus: the page differs from the native build's" >&2; exit 1; }
    if [[ -n $reference ]] && ! cmp -s "$page" "$work/reference.html"; then
      echo "$corpus: the page differs from the reference's" >&2
      exit 1
    fi
    start=0
    ((wine)) && start=$(median "$work/start.s")
    peak_kib=$(/usr/bin/time -f %M "${converter[@]}" "${named[@]}" -q -o "$page" "$source" 2>&1 >/dev/null | tail -1)
    printf '%-18s %4s %7s %7.3f %6s %9s %6s %8.1f' "$corpus" "$mb" "$(median "$work/cp.s")" \
      "$(echo "$(median "$work/cli.s") - $start" | bc -l)" "$(ratio "$work/cli.s" "$work/cp.s" "$start")" \
      "$(median "$work/cp-page.s")" "$(ratio "$work/cli.s" "$work/cp-page.s" "$start")" \
      "$(echo "$peak_kib / 1024" | bc -l)"
    if ((wine)); then
      printf ' %8s %8s %9s %9s' "$start" "$(median "$work/cli-own.s" 2)" "$(median "$work/native-own.s" 2)" \
        "$(ratio "$work/cli-own.s" "$work/native-own.s")"
    fi
    [[ -n $reference ]] && printf ' %7s %6s' "$(median "$work/ref.s")" "$(ratio "$work/cli.s" "$work/ref.s" "$start")"
    echo
  done
done
