#!/usr/bin/env bash
# Times tessary-cli's readable page against its classic page of the same
# text, in one run: the two take turns on prose and code in a tmpfs folder,
# and the figures are the medians of the times and of each turn's ratio.
#   bench/readable_program.sh [--runs N] [MB]
# Defaults: 9 runs, 100 MB. Uses build/native (cmake --preset native).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=9
if [[ ${1:-} == --runs ]]; then
  runs=$2
  shift 2
fi
size=${1:-100}
cli=$PWD/build/native/cli/tessary-cli
corpus=$PWD/build/native/bench/make_corpus
folder=$(mktemp -d /dev/shm/tessary-readable-bench.XXXXXX)
trap 'rm -rf "$folder"' EXIT

seconds() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-6s %12s %12s %10s\n' corpus "classic ms" "readable ms" ratio
for name in prose code; do
  "$corpus" "$name" "$size" "$folder/$name.txt"
  classic=() readable=() ratios=()
  for ((k = 0; k < runs; k++)); do
    c=$(seconds "$cli" -q "$folder/$name.txt" -o "$folder/classic.html")
    r=$(seconds "$cli" -q --style=readable "$folder/$name.txt" -o "$folder/readable.html")
    classic+=("$c") readable+=("$r") ratios+=("$(awk -v r="$r" -v c="$c" 'BEGIN { printf "%.3f", r / c }')")
  done
  printf '%-6s %12.1f %12.1f %10s\n' "$name" \
    "$(printf '%s\n' "${classic[@]}" | median | awk '{ print $1 / 1000 }')" \
    "$(printf '%s\n' "${readable[@]}" | median | awk '{ print $1 / 1000 }')" \
    "$(printf '%s\n' "${ratios[@]}" | median)"
  rm -f "$folder/$name.txt" "$folder/classic.html" "$folder/readable.html"
done
