#!/usr/bin/env bash
# The native core and command-line tests built with AddressSanitizer,
# UndefinedBehaviorSanitizer and the library's assertions, in their own
# build directory; meanwhile the fuzz targets run (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/sanitize
# Unoptimised: the checks compile about three times as fast as with -O1,
# which more than pays for the slower run.
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS -O0"

# The fuzz targets build beside this build, and run beside its tests, which
# take one processor; at a lower priority, so that the tests keep theirs.
bash scripts/fuzz.sh --build-only &
fuzz=$!

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
tests="textutil_tests pass_tests encoding_tests files_tests convert_tests cli_tests"
# shellcheck disable=SC2086
cmake --build "$build" -j8 --target $tests
wait "$fuzz"
nice -n 10 bash scripts/fuzz.sh "${TESSARY_FUZZ_SECONDS:-60}" &
fuzz=$!

# Run in the ordinary builds only: the interrupt test times signals against
# a conversion that the sanitizers slow down many times, and hides /proc,
# which LeakSanitizer needs; the page file test makes system calls fail
# through seccomp, and in this build a failing listxattr or fsetxattr does
# not fail the page file (the sanitizers intercept those calls).
skipped='Named/InterruptedProgram.*:Naming/PosixPageFile.FailingFlushOrAttributesLeaveTheOldPage/*'
GTEST_FILTER="-$skipped" ctest --test-dir "$build" --output-on-failure -R "^(${tests// /|})\$"

wait "$fuzz"
