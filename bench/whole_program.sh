#!/usr/bin/env bash
# Times tessary-cli against cp of the same file, for each corpus and size,
# and reports the converter's peak memory. The files live in a tmpfs folder
# unless --disk DIR is given; on a disk the page is flushed before it is
# moved, so cp is followed by `sync FILE` there.
#   bench/whole_program.sh [--wine] [--disk DIR] [MB...]     (default sizes: 25 100 400)
# --wine times the Windows build's tessary-cli.exe under Wine instead, and
# prints the cost of starting a Wine process alone beside it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
wine=0 folder=""
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --wine) wine=1; shift ;;
    --disk) folder=$2; shift 2 ;;
    *) echo "usage: $0 [--wine] [--disk DIR] [MB...]" >&2; exit 2 ;;
  esac
done
[[ $# -gt 0 ]] && sizes=("$@") || sizes=(25 100 400)

bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native --target tessary-cli make_corpus >/dev/null
converter=(./build/native/cli/tessary-cli)
if ((wine)); then
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 --target tessary-cli >/dev/null
  export WINEPREFIX="${TESSARY_WINEPREFIX:-$PWD/build/win32/wineprefix}" WINEARCH=win32 WINEDEBUG=-all
  wineserver -p
  trap 'wineserver -k 2>/dev/null || true' EXIT
  converter=(wine ./build/win32/cli/tessary-cli.exe)
fi

base="${folder:-/dev/shm}"
work="$(mktemp -d "$base/tessary-bench.XXXXXX")"
trap 'rm -rf "$work"; ((wine)) && wineserver -k 2>/dev/null || true' EXIT
flush=()
[[ -n $folder ]] && flush=(sync)

best() {  # best of five wall-clock seconds of a command
  local best=999
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N); "$@" >/dev/null 2>&1; end=$(date +%s.%N)
    best=$(echo "if ($end - $start < $best) $end - $start else $best" | bc -l)
  done
  printf '%.3f' "$best"
}
copy() { cp "$1" "$2" && if ((${#flush[@]})); then sync "$2"; fi; }
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }

if ((wine)); then
  printf 'starting Wine alone (tessary-cli.exe --version): %s s\n' "$(best "${converter[@]}" --version)"
fi
printf '%-14s %5s %8s %8s %7s %10s %8s %9s\n' corpus MB "cp s" "cli s" ratio "cp page s" ratio "peak MiB"
for corpus in prose code every-special; do
  for mb in "${sizes[@]}"; do
    ./build/native/bench/make_corpus "$corpus" "$mb" "$work/source.txt"
    cp_s=$(best copy "$work/source.txt" "$work/copy.txt")
    cli_s=$(best "${converter[@]}" -q -o "$work/page.html" "$work/source.txt")
    # cp of a file as large as the page: the bound when the page is many times the source.
    cp_page_s=$(best copy "$work/page.html" "$work/copy.txt")
    peak_kib=$(/usr/bin/time -f %M "${converter[@]}" -q -o "$work/page.html" "$work/source.txt" 2>&1 >/dev/null | tail -1)
    printf '%-14s %5s %8s %8s %7s %10s %8s %9.1f\n' "$corpus" "$mb" "$cp_s" "$cli_s" "$(ratio "$cli_s" "$cp_s")" \
      "$cp_page_s" "$(ratio "$cli_s" "$cp_page_s")" "$(echo "$peak_kib / 1024" | bc -l)"
    rm -f "$work/copy.txt"
  done
done
