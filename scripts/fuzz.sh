#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs them all side by
# side for SECONDS (default 60), from the committed corpora: however many
# targets there are, the run takes that long. New inputs go to
# build/fuzz/corpus, never into the repository; a crash leaves its input in
# build/fuzz/ and fails the script. With --build-only it builds them and
# runs nothing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-60}"
build=build/fuzz
fuzzers=(pass command_line encoding_scan utf16_decoder file_names readable)

cmake -S tests/fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j4 >/dev/null
[[ "$seconds" == --build-only ]] && exit 0

pids=()
for fuzzer in "${fuzzers[@]}"; do
  mkdir -p "$build/corpus/$fuzzer"
  # The pass's reference walk is quadratic: longer inputs add little but time.
  "$build/${fuzzer}_fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/${fuzzer}-" "$build/corpus/$fuzzer" "tests/fuzz/corpus/$fuzzer" \
    >"$build/$fuzzer.log" 2>&1 &
  pids+=($!)
done
status=0
for k in "${!pids[@]}"; do
  if ! wait "${pids[$k]}"; then
    status=1
  fi
done
for fuzzer in "${fuzzers[@]}"; do
  echo "fuzz: $fuzzer: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/$fuzzer.log" | grep -o '[0-9]*$' || echo '?') runs"
done
if ((status)); then
  echo "fuzz: a target failed; see $build/*.log and the inputs $build/*-crash-*" >&2
  tail -n 40 "$build"/*.log >&2
fi
exit "$status"
