#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) in build-fuzz
# and runs each on its corpus for a bounded time. Fails when a target crashes, leaks, hangs or
# runs out of memory; what it found is in build-fuzz/artifacts/<corpus>/ (a new run starts with
# that folder emptied).
#   scripts/fuzz.sh            20 seconds a corpus (CI)
#   scripts/fuzz.sh 600        ten minutes a corpus
#   scripts/fuzz.sh 60 png     only the named corpora
# ZB_FUZZ_JOBS (default 4) runs side by side; ZB_FUZZ_BUILD_JOBS (default all cores) build jobs.
# ZB_FUZZ_SEED fixes libFuzzer's seed (CI sets it: a pass that starts from the committed corpus
# then makes the same inputs on every run, so what it finds can be replayed).
# A crash found becomes a file under fuzz/regressions/<corpus>/ once the reader is mended: every
# run replays those first, and the game's tests replay them too.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

seconds="${1:-20}"
shift || true
build="$root/build-fuzz"
# Corpus name and the target that reads it (the sound decoder tells WAV from OGG itself).
# OGG runs only when named ("scripts/fuzz.sh 60 ogg"): Debian's Vorbis decoder (libstb) still
# crashes and leaks on some streams (fuzz/library-faults/ogg/), inside the library.
all=(scene:scene template:template asset:asset profile:profile player_file:player_file prefs:prefs
  input_script:input_script string_table:string_table font:font wav:audio gltf:gltf png:png
  backend:backend event_hub:event_hub spool:spool)
known=("${all[@]}" ogg:audio)
runs=()
if [ $# -gt 0 ]; then
  for want in "$@"; do
    found=""
    for entry in "${known[@]}"; do [ "${entry%%:*}" = "$want" ] && found="$entry"; done
    [ -n "$found" ] || { echo "fuzz.sh: no corpus named $want"; exit 2; }
    runs+=("$found")
  done
else
  runs=("${all[@]}")
fi

# -O1: quicker to build, and the usual choice under the sanitizers.
cmake -S "$root" -B "$build" -G Ninja -DZB_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
targets=()
for entry in "${runs[@]}"; do targets+=("fuzz_${entry##*:}"); done
cmake --build "$build" -j "${ZB_FUZZ_BUILD_JOBS:-$(nproc)}" --target $(printf '%s\n' "${targets[@]}" | sort -u)

# A few runs side by side: each target is one process on one core.
parallel="${ZB_FUZZ_JOBS:-4}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"
run_one() {
  local corpus="${1%%:*}" target="${1##*:}"
  local work="$build/corpus/$corpus" artifacts="$build/artifacts/$corpus"
  local regressions="$root/fuzz/regressions/$corpus"
  rm -rf "$artifacts"
  mkdir -p "$work" "$artifacts" "$regressions"
  # Inputs that show a fault of a system library rather than of ours: kept, and still fed.
  local extra=()
  [ -d "$root/fuzz/library-faults/$corpus" ] && extra+=("$root/fuzz/library-faults/$corpus")
  local seed=()
  [ -n "${ZB_FUZZ_SEED:-}" ] && seed+=(-seed="$ZB_FUZZ_SEED")
  # New inputs go to the first folder (build-fuzz, never committed); the seeds and the
  # regression cases are read only. A loaded machine can stall a process for seconds: a hang is
  # what takes longer than 25.
  "$build/fuzz/fuzz_$target" "${seed[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -timeout=25 -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$work" "$root/fuzz/corpus/$corpus" "$regressions" "${extra[@]}" >"$build/fuzz-$corpus.log" 2>&1
}
pids=()
names=()
failed=()
start=$(date +%s)
for entry in "${runs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_one "$entry" &
  pids+=($!)
  names+=("${entry%%:*}")
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then failed+=("${names[$i]}"); fi
done
for name in "${names[@]}"; do
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$name.log" | tail -n 1)
  printf 'fuzz.sh: %-13s %10s runs\n' "$name" "${execs:-?}"
done
echo "fuzz.sh: ${#names[@]} corpora, ${seconds}s each, $(($(date +%s) - start))s in all"
if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "--- $name (build-fuzz/fuzz-$name.log)"
    grep -v '^#[0-9]' "$build/fuzz-$name.log" | tail -n 60
  done
  echo "fuzz.sh: failed: ${failed[*]}; the inputs are in build-fuzz/artifacts/"
  exit 1
fi
