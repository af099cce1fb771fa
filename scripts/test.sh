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
# A hang's bound; the sanitizers' Debug build plays a whole level many times slower.
timeout=300
if [ "${ZB_SANITIZE:-0}" = "1" ]; then timeout=600; fi

jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
if ! ctest --output-on-failure -j "$jobs" --timeout "$timeout"; then
  # Named again here with the tail of what each printed, where a long log still shows them. A test
  # that passes alone but fails beside others is a fault all the same.
  status=1
  echo "test.sh: failed in the parallel run:"
  sed 's/^[0-9]*://' Testing/Temporary/LastTestsFailed.log | while read -r name; do
    echo "--- $name"
    awk -v t="$name" '{ p = index($0, " Test: ") } p && substr($0, p + 7) == t {on=1} /^<end of output>/ {on=0} on' \
      Testing/Temporary/LastTest.log | tail -n 40
  done
fi
# Nothing a test leaves behind may change another's outcome: the game tests once more, one
# process a core, each taking a share of the tests in a new order each run (the seed is
# printed, to repeat a failure with --gtest_random_seed and the same GTEST_SHARD_INDEX).
seed=$(( (RANDOM % 99999) + 1 ))
shards="$jobs"
echo "test.sh: shuffled game tests, --gtest_random_seed=$seed, $shards shards"
# Leaks are checked above, a test a process; at the exit of a process that ran hundreds, the leak
# checker's stop of the threads still winding down can crash after every test passed.
pids=()
for ((i = 0; i < shards; i++)); do
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" \
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i tests/zb_game_tests --gtest_shuffle --gtest_random_seed="$seed" \
    --gtest_brief=1 >"$build/Testing/Temporary/Shuffled$i.log" 2>&1 &
  pids+=($!)
done
bad=()
for ((i = 0; i < shards; i++)); do wait "${pids[$i]}" || bad+=("$i"); done
if [ ${#bad[@]} -gt 0 ]; then
  status=1
  failed=""
  for i in "${bad[@]}"; do
    log="$build/Testing/Temporary/Shuffled$i.log"
    # Each failure's message and the lines after it; the whole log is too long to show, and
    # multi-line info logs would bury its end.
    echo "--- shard $i"
    grep -E -A 12 ': Failure$|^\[  FAILED  \]|[Ss]egmentation|Aborted|terminate called' "$log" | grep -v '^\[info\]' | head -n 300
    echo "--- shard $i, its last lines"
    tail -n 15 "$log"
    failed="$failed $(sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_/.]*\).*/\1/p' "$log" | grep '\.' | sort -u | tr '\n' ' ' || true)"
  done
  failed=$(echo $failed)
  echo "test.sh: shuffled run failed, shards ${bad[*]}; failed tests: ${failed:-none named}"
  echo "test.sh: to repeat: GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=<shard> tests/zb_game_tests --gtest_shuffle --gtest_random_seed=$seed"
else
  for ((i = 0; i < shards; i++)); do echo "shard $i: $(grep -h "^\[  PASSED  \]" "$build/Testing/Temporary/Shuffled$i.log")"; done
fi
[ "$status" = 0 ] || echo "test.sh: FAILED"
exit "$status"
