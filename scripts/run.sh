#!/usr/bin/env bash
# Set-up, build, then the game's main job, headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)" --target zb
exec "$build/zb" run --data "$root/data" "$@"
