#!/usr/bin/env bash
# Times tessary-cli against cp on the same generated code file, for several
# sizes, and reports tessary-cli's peak memory. Usage: bench/whole_program.sh [MB...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native --target tessary-cli make_corpus >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
best() {  # best of five wall-clock seconds of a command
  local best=999
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N); "$@" >/dev/null 2>&1; end=$(date +%s.%N)
    best=$(echo "if ($end - $start < $best) $end - $start else $best" | bc -l)
  done
  printf '%.3f' "$best"
}

printf '%8s %10s %10s %8s %14s %14s\n' "MB" "cp s" "cli s" "ratio" "peak MiB" "source+page"
for mb in "${@:-25 50 100 200}"; do
  ./build/native/bench/make_corpus code "$mb" "$work/code.txt"
  cp_s=$(best cp "$work/code.txt" "$work/copy.txt")
  cli_s=$(best ./build/native/cli/tessary-cli -q -o "$work/code.html" "$work/code.txt")
  peak_kib=$(/usr/bin/time -f %M ./build/native/cli/tessary-cli -q -o "$work/code.html" "$work/code.txt" 2>&1 >/dev/null | tail -1)
  both=$(( $(stat -c %s "$work/code.txt") + $(stat -c %s "$work/code.html") ))
  printf '%8s %10s %10s %8.2f %14.0f %14.0f\n' "$mb" "$cp_s" "$cli_s" "$(echo "$cli_s / $cp_s" | bc -l)" \
    "$(echo "$peak_kib / 1024" | bc -l)" "$(echo "$both / 1048576" | bc -l)"
done
