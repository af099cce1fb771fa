#!/usr/bin/env bash
# Set-up, build, then the game. With a display (DISPLAY or WAYLAND_DISPLAY set) and no
# arguments, the whole game opens in a window: the start-up, the main menu and the levels it
# opens. Without one, the game's main job, headless: the first tutorial level played from its
# recorded solution, printing the round's report. Arguments go to that play (--window: the
# level in a window for a person to play; --headless: the headless job even with a display).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Everything before the game writes to stderr: stdout is the report alone.
"$root/scripts/setup.sh" >&2
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)" --target zb >&2
headless=0
args=()
for arg in "$@"; do
  if [ "$arg" = --headless ]; then headless=1; else args+=("$arg"); fi
done
if [ "$headless" = 0 ] && [ "${#args[@]}" = 0 ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$build/zb" run --window --data "$root/data"
fi
script=(--input "$root/data/input/Tutorial1.txt")
for arg in "${args[@]+"${args[@]}"}"; do
  [ "$arg" = --window ] && script=()
done
exec "$build/zb" play Tutorial1 --data "$root/data" "${script[@]+"${script[@]}"}" "${args[@]+"${args[@]}"}"
