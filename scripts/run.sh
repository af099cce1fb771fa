#!/usr/bin/env bash
# Set-up, build, then the game's main job, headless: the first tutorial level played from
# its recorded solution, printing the round's report. With --window, the same level opens in
# a window for a person to play (add --input to watch the recorded solution instead).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Everything before the play writes to stderr: stdout is the report alone.
"$root/scripts/setup.sh" >&2
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)" --target zb >&2
script=(--input "$root/data/input/Tutorial1.txt")
for arg in "$@"; do
  [ "$arg" = --window ] && script=()
done
exec "$build/zb" play Tutorial1 --data "$root/data" "${script[@]}" "$@"
