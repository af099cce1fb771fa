#!/usr/bin/env bash
# Set-up, build, then every test. ZB_SANITIZE=1 builds and runs under ASan and UBSan.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

build="$root/build"
flags=()
if [ "${ZB_SANITIZE:-0}" = "1" ]; then
  build="$root/build-asan"
  flags+=(-DZB_SANITIZE=ON -DZB_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi

jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure -j "$jobs" --timeout 300
# Nothing a test leaves behind may change another's outcome: the game tests once more in one
# process, in a new order each run (the seed is printed, to repeat a failure with
# --gtest_random_seed).
seed=$(( (RANDOM % 99999) + 1 ))
echo "test.sh: shuffled game tests, --gtest_random_seed=$seed"
tests/zb_game_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
